#pragma once

#include <QGroupBox>

#include "base/progress_reporter.h"

class QLabel;
class QProgressBar;

namespace quayline {

// Does the window hold the input now (no other modal window above it)?
bool takes_input(const QWidget* window);

// A window's progress panel `p3d_barraload`: the gauge `Gauge` (0..255) and
// the label `Label`, under a caption. Hidden until an operation shows it, and
// only shown while its window takes input.
class ProgressPanel : public QGroupBox, public ProgressReporter {
    Q_OBJECT
public:
    explicit ProgressPanel(QWidget* parent);

    // The panel's place in its window's layout, held from the start whether
    // the panel shows or not, so that showing it neither resizes the window
    // nor moves another control. `stand_in_for`, when given, shares the place
    // and is hidden while the panel shows. Add the place, not the panel, to
    // the layout.
    QWidget* reserved_place(QWidget* stand_in_for = nullptr);

    void show_progress(const QString& caption) override;
    void set_progress(int gauge, const QString& label) override;
    void hide_progress() override;

    QProgressBar* gauge() const { return gauge_; }
    QLabel* label() const { return label_; }

private:
    void set_shown(bool shown);

    QProgressBar* gauge_;
    QLabel* label_;
    QWidget* stand_in_for_ = nullptr;
};

}  // namespace quayline
