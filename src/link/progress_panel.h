#pragma once

#include <QGroupBox>
#include <functional>

#include "link/link_progress.h"

class QLabel;
class QProgressBar;

namespace quayline {

class frmmenu;

// Does the window hold the input now (no other modal window above it)?
bool takes_input(const QWidget* window);

// A dialog's progress panel `p3d_barraload`: the gauge `Gauge` (0..255) and
// the label `Label`, under a caption. Hidden until an exchange shows it.
class ProgressPanel : public QGroupBox, public LinkProgress {
    Q_OBJECT
public:
    explicit ProgressPanel(QWidget* parent);

    void show_progress(const QString& caption) override;
    void set_progress(int gauge, const QString& label) override;
    void hide_progress() override;

private:
    QProgressBar* gauge_;
    QLabel* label_;
};

// The main window's panel, which stands in place of its About button.
class MainWindowProgress : public LinkProgress {
public:
    explicit MainWindowProgress(frmmenu& window) : window_(window) {}
    void show_progress(const QString& caption) override;
    void set_progress(int gauge, const QString& label) override;
    void hide_progress() override;

private:
    frmmenu& window_;
};

}  // namespace quayline
