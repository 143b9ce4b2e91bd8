#pragma once

#include <QDialog>

#include "base/prompt.h"

class QPlainTextEdit;
class QPushButton;

namespace quayline {

// The last exchange with the base as --trace prints it: every byte sent and
// received with its time, to copy or save for a support line.
class TraceWindow : public QDialog {
    Q_OBJECT
public:
    TraceWindow(const QString& trace, Prompt& prompt, QWidget* parent = nullptr);

    void copy_trace();
    void save_trace();

private:
    QString trace_;
    Prompt& prompt_;
    QPlainTextEdit* text_ = nullptr;
    QPushButton* copy_button_ = nullptr;
    QPushButton* save_button_ = nullptr;
};

}  // namespace quayline
