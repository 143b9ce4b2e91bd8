#pragma once

#include <QDialog>

#include "base/prompt.h"
#include "catalogue/interface_settings.h"
#include "core/app_state.h"
#include "core/snapshot.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace quayline {

class OptionGroup;

// What "&Terminal Type" opens: the terminal catalogue, which writes cell 0
// and terminal_name. The interface dialog shows the outcome when it returns.
class TerminalCatalogueOpener {
public:
    virtual ~TerminalCatalogueOpener() = default;
    virtual void open_terminal_catalogue(QWidget* parent) = 0;
};

// Stands in for the catalogue while the program has none: says so.
class TerminalCatalogueNotice : public TerminalCatalogueOpener {
public:
    explicit TerminalCatalogueNotice(Prompt& prompt) : prompt_(prompt) {}
    void open_terminal_catalogue(QWidget* parent) override;

private:
    Prompt& prompt_;
};

// "INTERFACE PROGRAMMING": the host interface, keyboard country, the key
// that ends each message and the keyboard-wedge options. Choices go into
// cfg_image at once; Cancel puts back the cells and the terminal name.
class InterfaceDialog : public QDialog {
    Q_OBJECT
public:
    InterfaceDialog(AppState& state, TerminalCatalogueOpener& catalogue, QWidget* parent = nullptr);

    void accept() override;  // OK: the edits stand
    void reject() override;  // Cancel, and Escape

private:
    void show_cells(const InterfaceView& v);
    void show_end_of_message(const EndOfMessageView& v);
    void open_catalogue();

    AppState& state_;
    TerminalCatalogueOpener& catalogue_;
    DialogSnapshot snapshot_;
    QString saved_terminal_name_;
    TerminalCodeView terminal_;  // as last applied

    QLabel* interface_name_panel_;
    QPushButton* terminal_button_;
    QGroupBox* country_frame_;
    OptionGroup* country_options_;
    QGroupBox* end_of_message_frame_;
    OptionGroup* end_of_message_options_;
    QComboBox* end_of_message_keys_;
    QGroupBox* caps_lock_frame_;
    OptionGroup* caps_lock_options_;
    QGroupBox* control_frame_;
    OptionGroup* control_options_;
    QCheckBox* auto_caps_check_;
    QCheckBox* keypad_numeric_check_;
    QCheckBox* alt_mode_check_;
};

}  // namespace quayline
