#include "catalogue/interface_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "toolkit/busy_cursor.h"
#include "toolkit/dialog_controls.h"
#include "toolkit/dialog_frame.h"

namespace quayline {

namespace {

const QStringList kActiveCaptions = {QStringLiteral("Not Active"), QStringLiteral("Active")};

}  // namespace

void TerminalCatalogueNotice::open_terminal_catalogue(QWidget*) {
    prompt_.beep();
    prompt_.tell(QStringLiteral("Terminal Type"),
                 QStringLiteral("The terminal catalogue is not available in this version.\r"
                                "The terminal code stays as it is."),
                 PromptIcon::Information);
}

InterfaceDialog::InterfaceDialog(AppState& state, TerminalCatalogueOpener& catalogue,
                                 QWidget* parent)
    : QDialog(parent), state_(state), catalogue_(catalogue) {
    BusyCursor busy;
    prepare_dialog(this, "FRM_WEDGE", QStringLiteral("INTERFACE PROGRAMMING"));

    p3d_nameter_ = new QLabel(this);
    p3d_nameter_->setObjectName(QStringLiteral("p3d_nameter"));
    p3d_nameter_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    p3d_nameter_->setAlignment(Qt::AlignCenter);
    p3d_nameter_->setMinimumWidth(
        p3d_nameter_->fontMetrics().horizontalAdvance(QStringLiteral("WAND EMULATION AS CODE 39")) +
        24);
    cmd_terminal_ = make_button(this, "cmd_terminal", QStringLiteral("&Terminal Type"));
    cmd_terminal_->setMinimumWidth(
        cmd_terminal_->fontMetrics().horizontalAdvance(QStringLiteral("Terminal Type : 255")) + 24);

    frm3d_country_ = make_frame(this, "frm3d_country", QStringLiteral("Keyboard Country Type"));
    auto* country_layout = new QVBoxLayout(frm3d_country_);
    QStringList countries;
    for (const char* c : kCountryCaptions) countries << QLatin1String(c);
    op3d_country_ = new OptionGroup(frm3d_country_, country_layout, "op3d_country", countries);
    // Custom layouts are not offered.
    auto* cmd_spc_layout =
        make_button(frm3d_country_, "cmd_spc_layout", QStringLiteral("Custom Layout"));
    cmd_spc_layout->setEnabled(false);
    country_layout->addWidget(cmd_spc_layout);
    country_layout->addStretch();

    frm3d_endofmessage_ = make_frame(this, "frm3d_endofmessage", QStringLiteral("End of Message"));
    auto* eom_layout = new QVBoxLayout(frm3d_endofmessage_);
    QStringList eom_captions;
    for (int i = 0; i < kEndOfMessageOptions; ++i)
        eom_captions << end_of_message_option_caption(i, false);
    op3d_eomwedge_ =
        new OptionGroup(frm3d_endofmessage_, eom_layout, "op3d_eomwedge", eom_captions);
    cmb_eomwedge_ = new QComboBox(frm3d_endofmessage_);
    cmb_eomwedge_->setObjectName(QStringLiteral("cmb_eomwedge"));
    cmb_eomwedge_->addItems(end_of_message_keys());
    cmb_eomwedge_->setMaxVisibleItems(16);
    eom_layout->addWidget(cmb_eomwedge_);
    eom_layout->addStretch();

    const OptionFrame caps = make_option_frame(this, "frm_caps", QStringLiteral("Caps Lock"),
                                               "opt3d_caps", kActiveCaptions);
    frm_caps_ = caps.frame;
    opt3d_caps_ = caps.options;
    const OptionFrame control =
        make_option_frame(this, "frm3d_control", QStringLiteral("Control Activation"),
                          "opd3d_crtl_char", kActiveCaptions);
    frm3d_control_ = control.frame;
    opd3d_crtl_char_ = control.options;
    chk3d_autocaps_ =
        make_check_box(this, "chk3d_autocaps", QStringLiteral("Auto Caps Lock Detection"));
    chk3d_keypadnum_ = make_check_box(this, "chk3d_keypadnum", QStringLiteral("Keypad Numeric"));
    chk3d_altmode_ = make_check_box(this, "chk3d_altmode", QStringLiteral("'ALT' mode"));

    auto* ok = make_button(this, "CMD_OK_WEDGE", QStringLiteral("&OK"));
    ok->setDefault(true);
    auto* cancel = make_button(this, "CMD_CANCEL_WEDGE", QStringLiteral("&Cancel"));

    auto* grid = new QGridLayout(this);
    auto* terminal_row = new QHBoxLayout;
    terminal_row->addWidget(p3d_nameter_, 1);
    terminal_row->addWidget(cmd_terminal_);
    grid->addLayout(terminal_row, 0, 0, 1, 3);
    grid->addWidget(frm3d_country_, 1, 0);
    grid->addWidget(frm3d_endofmessage_, 1, 1);
    auto* keyboard_column = new QVBoxLayout;
    keyboard_column->addWidget(frm_caps_);
    keyboard_column->addWidget(frm3d_control_);
    keyboard_column->addWidget(chk3d_autocaps_);
    keyboard_column->addWidget(chk3d_keypadnum_);
    keyboard_column->addWidget(chk3d_altmode_);
    keyboard_column->addStretch();
    grid->addLayout(keyboard_column, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 2, 0, 1, 3);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    // User actions write their cells at once.
    ConfigImage& image = state_.cfg_image;
    connect(op3d_country_, &QButtonGroup::idClicked, this,
            [&image](int i) { set_country(image, i); });
    connect(op3d_eomwedge_, &QButtonGroup::idClicked, this, [this, &image](int i) {
        show_end_of_message(choose_end_of_message_option(image, i, terminal_.usb_wedge));
    });
    connect(cmb_eomwedge_, &QComboBox::activated, this, [this, &image](int i) {
        if (i >= 0) show_end_of_message(choose_end_of_message_key(image, i, terminal_.usb_wedge));
    });
    connect(opt3d_caps_, &QButtonGroup::idClicked, this,
            [&image](int i) { set_caps_lock(image, i == 1); });
    connect(opd3d_crtl_char_, &QButtonGroup::idClicked, this,
            [&image](int i) { set_control_characters(image, i == 1); });
    connect(chk3d_autocaps_, &QCheckBox::clicked, this, [this, &image](bool on) {
        set_auto_caps(image, on);
        frm_caps_->setEnabled(terminal_.keyboard_options_enabled && !on);
    });
    connect(chk3d_keypadnum_, &QCheckBox::clicked, this,
            [&image](bool on) { set_keypad_numeric(image, on); });
    connect(chk3d_altmode_, &QCheckBox::clicked, this,
            [&image](bool on) { set_alt_mode(image, on); });
    connect(cmd_terminal_, &QPushButton::clicked, this, &InterfaceDialog::open_catalogue);
    connect(ok, &QPushButton::clicked, this, &InterfaceDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &InterfaceDialog::reject);

    center_on_screen(this);
    snapshot_.take_snapshot(state_);
    saved_terminal_name_ = state_.terminal_name;
    show_cells(open_interface(state_));
}

void InterfaceDialog::show_cells(const InterfaceView& v) {
    terminal_ = v.terminal;
    p3d_nameter_->setText(terminal_.interface_name);
    cmd_terminal_->setText(terminal_.terminal_caption);
    cmd_terminal_->setEnabled(terminal_.terminal_enabled);

    frm3d_country_->setEnabled(terminal_.country_enabled);
    op3d_country_->show(v.country);

    frm3d_endofmessage_->setEnabled(terminal_.end_of_message_enabled);
    for (int i = 0; i < kEndOfMessageOptions; ++i)
        op3d_eomwedge_->option(i)->setText(end_of_message_option_caption(i, terminal_.usb_wedge));
    op3d_eomwedge_->option(kEndOfMessageOptions - 1)->setVisible(!terminal_.usb_wedge);
    cmb_eomwedge_->setEnabled(terminal_.key_list_enabled);
    show_end_of_message(v.end_of_message);

    frm_caps_->setEnabled(v.caps_lock_enabled());
    opt3d_caps_->show(v.caps_lock ? 1 : 0);
    frm3d_control_->setEnabled(terminal_.keyboard_options_enabled);
    opd3d_crtl_char_->show(v.control_characters ? 1 : 0);
    chk3d_autocaps_->setEnabled(terminal_.auto_caps_enabled);
    chk3d_autocaps_->setChecked(v.auto_caps);
    chk3d_keypadnum_->setEnabled(terminal_.keyboard_options_enabled);
    chk3d_keypadnum_->setChecked(v.keypad_numeric);
    chk3d_altmode_->setEnabled(terminal_.keyboard_options_enabled);
    chk3d_altmode_->setChecked(v.alt_mode);
}

void InterfaceDialog::show_end_of_message(const EndOfMessageView& v) {
    op3d_eomwedge_->show(v.option);
    cmb_eomwedge_->setCurrentIndex(v.key.value_or(-1));
}

void InterfaceDialog::open_catalogue() {
    catalogue_.open_terminal_catalogue(this);
    // The catalogue may have chosen another terminal: show the dialog again
    // for it, the end-of-message key included (the USB wedge reads it its way).
    show_cells(open_interface(state_));
}

void InterfaceDialog::reject() {
    snapshot_.restore_snapshot(state_);
    state_.terminal_name = saved_terminal_name_;
    QDialog::reject();
}

}  // namespace quayline
