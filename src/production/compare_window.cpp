/*
 * Compares the configuration in memory with a second one and shows the differences as text. Both
 * ways of comparing build a temporary AppState, one from a file and one from the base's cells, and
 * hand it to show_differences(), which sets the heading and the list. Memory is reached through a
 * const reference and read afresh at each comparison, so the state and the prompt must outlive the
 * window.
 */
#include "production/compare_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/cfg_file.h"
#include "core/file_commands.h"
#include "core/memory_map.h"
#include "production/config_differences.h"
#include "toolkit/dialog_controls.h"
#include "toolkit/dialog_frame.h"
#include "toolkit/focus_return.h"

namespace quayline {

namespace {
const QString kCompareTitle = QStringLiteral("Compare");
}

CompareWindow::CompareWindow(const AppState& state, Prompt& prompt, BaseReader read_base,
                             QWidget* parent)
    : QDialog(parent), state_(state), prompt_(prompt), read_base_(std::move(read_base)) {
    prepare_dialog(this, "compare_window", kCompareTitle);
    file_button_ = make_button(this, "file_button", QStringLiteral("With a &file..."));
    base_button_ = make_button(this, "base_button", QStringLiteral("With the &base"));
    close_button_ = make_button(this, "close_button", QStringLiteral("&Close"));
    heading_ = make_label(this, QStringLiteral("heading"),
                          QStringLiteral("Compare the configuration in memory:"));
    heading_->setWordWrap(true);
    differences_ = new QPlainTextEdit(this);
    differences_->setObjectName(QStringLiteral("differences"));
    differences_->setReadOnly(true);
    differences_->setLineWrapMode(QPlainTextEdit::NoWrap);
    differences_->setMinimumSize(520, 260);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(file_button_);
    buttons->addWidget(base_button_);
    buttons->addStretch(1);
    buttons->addWidget(close_button_);
    auto* column = new QVBoxLayout(this);
    column->addWidget(heading_);
    column->addWidget(differences_, 1);
    column->addLayout(buttons);

    connect(file_button_, &QPushButton::clicked, this, &CompareWindow::compare_with_file);
    connect(base_button_, &QPushButton::clicked, this, &CompareWindow::compare_with_base);
    connect(close_button_, &QPushButton::clicked, this, &QDialog::accept);
    center_on_screen(this);
}

void CompareWindow::compare_with_file() {
    const QString path = prompt_.open_file_name(kBaseCfgFilter);
    // An empty path means that no file was chosen; the previous result stays on display.
    if (path.isEmpty()) return;
    const auto contents = read_cfg_file(path);
    if (!contents) {
        const Failure& f = contents.failure();
        prompt_.beep();
        prompt_.tell(kCompareTitle,
                     path + (f.line > 0 ? QStringLiteral(", line %1").arg(f.line) : QString()) +
                         QStringLiteral(": ") + f.reason,
                     PromptIcon::Error);
        return;
    }
    // The file goes into an AppState of its own, so that applying it leaves memory untouched.
    AppState file;
    apply_cfg_contents(file, *contents);
    show_differences(path, file);
}

void CompareWindow::compare_with_base() {
    const FocusReturn focus_back;
    // Keeps these buttons from starting a second read, or closing the window, while the reader is
    // at work.
    set_buttons_enabled(false);
    const std::optional<std::vector<std::uint8_t>> cells = read_base_();
    set_buttons_enabled(true);
    if (!cells) return;
    // The base as memory would be with its cells: the link settings are the
    // program's, not the base's.
    AppState base;
    base.link_settings = state_.link_settings;
    base.link_kind = state_.link_kind;
    base.rs485_mode = state_.rs485_mode;
    // Cells beyond kCellCount are dropped, as the image has no place for them; a shorter answer
    // fills only the first addresses.
    const int count = static_cast<int>(std::min<std::size_t>(cells->size(), cells::kCellCount));
    for (int a = 0; a < count; ++a) base.cfg_image.set(a, (*cells)[static_cast<std::size_t>(a)]);
    // The size is compared too, and settings beyond it count as not in use. With 100 cells in
    // memory and 90 read, the list has "cfg_size: 100 -> 90", and a setting held in cell 95
    // changes to "not in use" instead of to a value the base never sent.
    base.cfg_size = count;
    show_differences(QStringLiteral("the base"), base);
}

void CompareWindow::show_differences(const QString& other, const AppState& compared) {
    // Memory comes first, so each line reads from memory's value to the other's, as the arrow in
    // the heading says.
    const QStringList lines = configuration_differences(state_, compared);
    if (lines.isEmpty()) {
        heading_->setText(QStringLiteral("Memory and %1 hold the same configuration.").arg(other));
        // Clears the lines of an earlier comparison, which would contradict the new heading.
        differences_->clear();
        return;
    }
    heading_->setText(
        QStringLiteral("Memory -> %1: %2 %3")
            .arg(other)
            .arg(lines.size())
            .arg(lines.size() == 1 ? QStringLiteral("difference") : QStringLiteral("differences")));
    differences_->setPlainText(lines.join(QLatin1Char('\n')));
}

void CompareWindow::set_buttons_enabled(bool enabled) {
    for (QPushButton* b : {file_button_, base_button_, close_button_}) b->setEnabled(enabled);
}

}  // namespace quayline
