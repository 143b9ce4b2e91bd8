#include "toolkit/progress_panel.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>

namespace quayline {

bool takes_input(const QWidget* window) {
    const QWidget* top = window->window();
    const QWidget* modal = QApplication::activeModalWidget();
    return top->isEnabled() && (!modal || modal == top);
}

ProgressPanel::ProgressPanel(QWidget* parent) : QGroupBox(parent) {
    setObjectName(QStringLiteral("p3d_barraload"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    gauge_ = new QProgressBar(this);
    gauge_->setObjectName(QStringLiteral("Gauge"));
    gauge_->setRange(0, 255);
    gauge_->setTextVisible(false);
    label_ = new QLabel(QStringLiteral("0 %"), this);
    label_->setObjectName(QStringLiteral("Label"));
    label_->setMinimumWidth(label_->fontMetrics().horizontalAdvance(QStringLiteral("100 %")));
    row->addWidget(gauge_, 1);
    row->addWidget(label_);
    hide();
}

void ProgressPanel::show_progress(const QString& caption) {
    setTitle(caption);
    if (takes_input(this)) set_shown(true);
}

void ProgressPanel::set_progress(int gauge, const QString& label) {
    gauge_->setValue(gauge);
    label_->setText(label);
}

void ProgressPanel::hide_progress() { set_shown(false); }

void ProgressPanel::set_shown(bool shown) {
    setVisible(shown);
    if (stand_in_for_) stand_in_for_->setVisible(!shown);
}

}  // namespace quayline
