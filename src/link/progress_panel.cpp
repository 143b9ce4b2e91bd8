/*
 * Shows progress in a dialog's own panel or in the main window's, by one rule: caption and values
 * are set in any case, but the panel appears only if its window takes the input when
 * show_progress() is called.
 */
#include "link/progress_panel.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>

#include "core/frmmenu.h"

namespace quayline {

// The widget may be a child, so its top-level window is what gets compared with the active modal
// one. With no modal window open, being enabled is enough.
bool takes_input(const QWidget* window) {
    const QWidget* top = window->window();
    const QWidget* modal = QApplication::activeModalWidget();
    return top->isEnabled() && (!modal || modal == top);
}

ProgressPanel::ProgressPanel(QWidget* parent) : QGroupBox(parent) {
    setObjectName(QStringLiteral("p3d_barraload"));
    auto* row = new QHBoxLayout(this);
    gauge_ = new QProgressBar(this);
    gauge_->setObjectName(QStringLiteral("Gauge"));
    gauge_->setRange(0, 255);
    gauge_->setTextVisible(false);
    label_ = new QLabel(QStringLiteral("0 %"), this);
    label_->setObjectName(QStringLiteral("Label"));
    // Room for the widest text is kept from the start, so the gauge does not shrink as the label
    // grows.
    label_->setMinimumWidth(label_->fontMetrics().horizontalAdvance(QStringLiteral("100 %")));
    row->addWidget(gauge_, 1);
    row->addWidget(label_);
    hide();
}

void ProgressPanel::show_progress(const QString& caption) {
    setTitle(caption);
    if (takes_input(this)) show();
}

void ProgressPanel::set_progress(int gauge, const QString& label) {
    gauge_->setValue(gauge);
    label_->setText(label);
}

void ProgressPanel::hide_progress() { hide(); }

void MainWindowProgress::show_progress(const QString& caption) {
    window_.progress_panel()->setTitle(caption);
    if (takes_input(&window_)) window_.show_progress_panel(true);
}

void MainWindowProgress::set_progress(int gauge, const QString& label) {
    window_.progress_gauge()->setValue(gauge);
    window_.progress_label()->setText(label);
}

void MainWindowProgress::hide_progress() { window_.show_progress_panel(false); }

}  // namespace quayline
