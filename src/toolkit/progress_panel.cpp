#include "toolkit/progress_panel.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>

#include "toolkit/dialog_controls.h"

namespace quayline {

bool takes_input(const QWidget* window) {
    const QWidget* top = window->window();
    const QWidget* modal = QApplication::activeModalWidget();
    return top->isEnabled() && (!modal || modal == top);
}

ProgressPanel::ProgressPanel(QWidget* parent) : QGroupBox(parent) {
    setObjectName(QStringLiteral("p3d_barraload"));
    // A group box grows when it first gets a caption; with one from the
    // start, the operation's own caption changes nothing of the panel's size.
    setTitle(QStringLiteral("Loading..."));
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

QWidget* ProgressPanel::reserved_place(QWidget* stand_in_for) {
    auto* place = new QWidget(parentWidget());
    place->setObjectName(QStringLiteral("p3d_barraload_place"));
    // One cell for both: it is as large as the larger of the two, and each
    // keeps it while hidden.
    auto* cell = new QGridLayout(place);
    cell->setContentsMargins(0, 0, 0, 0);
    keep_place_when_hidden(this);
    cell->addWidget(this, 0, 0);
    if (stand_in_for) {
        keep_place_when_hidden(stand_in_for);
        cell->addWidget(stand_in_for, 0, 0);
        stand_in_for_ = stand_in_for;
    }
    return place;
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
