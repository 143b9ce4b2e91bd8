#pragma once

#include <QDialog>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "base/prompt.h"
#include "core/app_state.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace quayline {

// "Compare...": the configuration in memory against a file or against the
// base, the differences in words as quayline-cli diff gives them. Nothing
// in memory changes.
class CompareWindow : public QDialog {
    Q_OBJECT
public:
    // Reads the base's cells without keeping them; nothing when it failed
    // (the reader has told the user why).
    using BaseReader = std::function<std::optional<std::vector<std::uint8_t>>()>;

    CompareWindow(const AppState& state, Prompt& prompt, BaseReader read_base,
                  QWidget* parent = nullptr);

    void compare_with_file();
    void compare_with_base();

private:
    void show_differences(const QString& other, const AppState& compared);
    void set_buttons_enabled(bool enabled);

    const AppState& state_;
    Prompt& prompt_;
    BaseReader read_base_;
    QPushButton* file_button_ = nullptr;
    QPushButton* base_button_ = nullptr;
    QPushButton* close_button_ = nullptr;
    QLabel* heading_ = nullptr;
    QPlainTextEdit* differences_ = nullptr;
};

}  // namespace quayline
