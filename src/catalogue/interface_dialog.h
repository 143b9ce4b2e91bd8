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

    QLabel* p3d_nameter_;
    QPushButton* cmd_terminal_;
    QGroupBox* frm3d_country_;
    OptionGroup* op3d_country_;
    QGroupBox* frm3d_endofmessage_;
    OptionGroup* op3d_eomwedge_;
    QComboBox* cmb_eomwedge_;
    QGroupBox* frm_caps_;
    OptionGroup* opt3d_caps_;
    QGroupBox* frm3d_control_;
    OptionGroup* opd3d_crtl_char_;
    QCheckBox* chk3d_autocaps_;
    QCheckBox* chk3d_keypadnum_;
    QCheckBox* chk3d_altmode_;
};

}  // namespace quayline
