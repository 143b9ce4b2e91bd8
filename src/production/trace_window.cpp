/*
 * Shows a text in a read-only dialog and lets the user copy it to the clipboard or save it as a
 * UTF-8 file. The constructor builds the widgets and connects the buttons; both actions then read
 * trace_, not the text widget, so the placeholder shown for an empty trace never gets into a copy
 * or a file. The Prompt is held by reference and must outlive the window.
 */
#include "production/trace_window.h"

#include <QClipboard>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/file_replace.h"
#include "toolkit/dialog_frame.h"

namespace quayline {

namespace {
const QString kTraceTitle = QStringLiteral("Last exchange with the base");
}

TraceWindow::TraceWindow(const QString& trace, Prompt& prompt, QWidget* parent)
    : QDialog(parent), trace_(trace), prompt_(prompt) {
    prepare_dialog(this, "trace_window", kTraceTitle);
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("text"));
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    text_->setMinimumSize(600, 300);
    text_->setPlainText(trace_.isEmpty() ? QStringLiteral("No exchange with the base yet.")
                                         : trace_);
    copy_button_ = make_button(this, "copy_button", QStringLiteral("&Copy"));
    save_button_ = make_button(this, "save_button", QStringLiteral("&Save..."));
    auto* close = make_button(this, "close_button", QStringLiteral("C&lose"));
    // The placeholder is not worth copying or saving. Only the buttons are guarded: copy_trace and
    // save_trace do not check for an empty trace themselves.
    copy_button_->setEnabled(!trace_.isEmpty());
    save_button_->setEnabled(!trace_.isEmpty());

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(copy_button_);
    buttons->addWidget(save_button_);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* column = new QVBoxLayout(this);
    column->addWidget(text_, 1);
    column->addLayout(buttons);
    connect(copy_button_, &QPushButton::clicked, this, &TraceWindow::copy_trace);
    connect(save_button_, &QPushButton::clicked, this, &TraceWindow::save_trace);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    center_on_screen(this);
}

void TraceWindow::copy_trace() { QGuiApplication::clipboard()->setText(trace_); }

void TraceWindow::save_trace() {
    QString path = prompt_.save_file_name(QStringLiteral("Text file (*.txt)|*.txt"));
    // An empty path ends the save with nothing written and nothing told. Otherwise "notes" becomes
    // "notes.txt" below, while "notes.log" stays as it is.
    if (path.isEmpty()) return;
    // As the other save dialogs do: a name without an extension gets the filter's.
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".txt");
    if (const Status written = replace_file_contents(path, trace_.toUtf8()); !written) {
        prompt_.beep();
        prompt_.tell(kTraceTitle, written.reason(), PromptIcon::Error);
    }
}

}  // namespace quayline
