/*
 * Edits the keyboard interface settings in the configuration image of the shared AppState. Clicks
 * write to the image at once, so the dialog holds no pending values: Cancel puts back a snapshot
 * taken at opening, and OK only marks the state as edited. open_interface gives a view of the
 * state, show_cells spreads it over the widgets and keeps its terminal part in terminal_, and the
 * click handlers consult that part. The same two calls run again after the terminal catalogue has
 * been open.
 */
#include "catalogue/interface_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "catalogue/terminal_catalogue.h"
#include "toolkit/busy_cursor.h"
#include "toolkit/dialog_controls.h"
#include "toolkit/dialog_frame.h"

namespace quayline {

namespace {

// The order carries the value: position 0 is off and 1 is on, as the handlers test i == 1 and
// show_cells passes 1 for on.
const QStringList kActiveCaptions = {QStringLiteral("Not Active"), QStringLiteral("Active")};

}  // namespace

// Changes no state, so the refresh the dialog makes afterwards shows the same terminal.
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

    // Wide enough for the interface names and the shipped terminals' names; a
    // longer name from a user's catalogue is shown cut.
    interface_name_panel_ = make_elided_panel(
        this, QStringLiteral("p3d_nameter"),
        fontMetrics().horizontalAdvance(QLatin1String(kWidestShippedTerminalName)) + 24);
    interface_name_panel_->setAlignment(Qt::AlignCenter);
    terminal_button_ = make_button(this, "cmd_terminal", QStringLiteral("&Terminal Type"));
    // Room for a three-digit code from the start, so the button need not grow when a longer code
    // replaces a shorter one.
    terminal_button_->setMinimumWidth(
        terminal_button_->fontMetrics().horizontalAdvance(QStringLiteral("Terminal Type : 255")) +
        24);

    country_frame_ = make_frame(this, "frm3d_country", QStringLiteral("Keyboard Country Type"));
    auto* country_layout = new QVBoxLayout(country_frame_);
    QStringList countries;
    for (const char* c : kCountryCaptions) countries << QLatin1String(c);
    // The clicked id goes to set_country as it is and show takes v.country, so the order of the
    // captions must agree with the country numbers.
    country_options_ = new OptionGroup(country_frame_, country_layout, "op3d_country", countries);
    // Custom layouts are not offered.
    auto* custom_layout_button =
        make_button(country_frame_, "cmd_spc_layout", QStringLiteral("Custom Layout"));
    custom_layout_button->setEnabled(false);
    country_layout->addWidget(custom_layout_button);
    country_layout->addStretch();

    end_of_message_frame_ =
        make_frame(this, "frm3d_endofmessage", QStringLiteral("End of Message"));
    auto* end_of_message_layout = new QVBoxLayout(end_of_message_frame_);
    QStringList end_of_message_captions;
    // These captions are for a terminal that is no USB wedge; show_cells sets them again for the
    // real terminal before the window is seen.
    for (int i = 0; i < kEndOfMessageOptions; ++i)
        end_of_message_captions << end_of_message_option_caption(i, false);
    end_of_message_options_ = new OptionGroup(end_of_message_frame_, end_of_message_layout,
                                              "op3d_eomwedge", end_of_message_captions);
    end_of_message_keys_ =
        make_list(end_of_message_frame_, QStringLiteral("cmb_eomwedge"), end_of_message_keys());
    end_of_message_layout->addWidget(end_of_message_keys_);
    end_of_message_layout->addStretch();

    // The frame is kept to grey the whole choice, the option group to read and show it.
    const OptionFrame caps = make_option_frame(this, "frm_caps", QStringLiteral("Caps Lock"),
                                               "opt3d_caps", kActiveCaptions);
    caps_lock_frame_ = caps.frame;
    caps_lock_options_ = caps.options;
    const OptionFrame control =
        make_option_frame(this, "frm3d_control", QStringLiteral("Control Activation"),
                          "opd3d_crtl_char", kActiveCaptions);
    control_frame_ = control.frame;
    control_options_ = control.options;
    auto_caps_check_ =
        make_check_box(this, "chk3d_autocaps", QStringLiteral("Auto Caps Lock Detection"));
    keypad_numeric_check_ =
        make_check_box(this, "chk3d_keypadnum", QStringLiteral("Keypad Numeric"));
    alt_mode_check_ = make_check_box(this, "chk3d_altmode", QStringLiteral("'ALT' mode"));

    auto* ok = make_button(this, "CMD_OK_WEDGE", QStringLiteral("&OK"));
    // Enter confirms, which keeps the cells already written.
    ok->setDefault(true);
    auto* cancel = make_button(this, "CMD_CANCEL_WEDGE", QStringLiteral("&Cancel"));

    auto* grid = new QGridLayout(this);
    auto* terminal_row = new QHBoxLayout;
    terminal_row->addWidget(interface_name_panel_, 1);
    terminal_row->addWidget(terminal_button_);
    grid->addLayout(terminal_row, 0, 0, 1, 3);
    grid->addWidget(country_frame_, 1, 0);
    grid->addWidget(end_of_message_frame_, 1, 1);
    auto* keyboard_column = new QVBoxLayout;
    keyboard_column->addWidget(caps_lock_frame_);
    keyboard_column->addWidget(control_frame_);
    keyboard_column->addWidget(auto_caps_check_);
    keyboard_column->addWidget(keypad_numeric_check_);
    keyboard_column->addWidget(alt_mode_check_);
    keyboard_column->addStretch();
    grid->addLayout(keyboard_column, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 2, 0, 1, 3);
    // The window follows its contents and cannot be resized by hand, so it can refit when
    // show_cells hides an option.
    grid->setSizeConstraint(QLayout::SetFixedSize);

    // User actions write their cells at once.
    ConfigImage& image = state_.cfg_image;
    // The handlers hold a reference into state_, which must therefore outlive the dialog. They
    // listen for what the user does and not for changes of value, so show_cells can set check
    // boxes and the key list without writing to the image.
    connect(country_options_, &QButtonGroup::idClicked, this,
            [&image](int i) { set_country(image, i); });
    // The choice is written first, and the view that comes back is shown, so option and key list
    // stay in step. terminal_ is read at the click, so a terminal chosen later in the catalogue
    // counts.
    connect(end_of_message_options_, &QButtonGroup::idClicked, this, [this, &image](int i) {
        show_end_of_message(choose_end_of_message_option(image, i, terminal_.usb_wedge));
    });
    connect(end_of_message_keys_, &QComboBox::activated, this, [this, &image](int i) {
        // A negative index stands for no entry, and nothing is written for it.
        if (i >= 0) show_end_of_message(choose_end_of_message_key(image, i, terminal_.usb_wedge));
    });
    connect(caps_lock_options_, &QButtonGroup::idClicked, this,
            [&image](int i) { set_caps_lock(image, i == 1); });
    connect(control_options_, &QButtonGroup::idClicked, this,
            [&image](int i) { set_control_characters(image, i == 1); });
    // No new view is read here, so the caps lock frame is set by hand: with keyboard options
    // enabled, ticking the box greys the frame and clearing it frees it. This must agree with
    // caps_lock_enabled(), which show_cells uses.
    connect(auto_caps_check_, &QCheckBox::clicked, this, [this, &image](bool on) {
        set_auto_caps(image, on);
        caps_lock_frame_->setEnabled(terminal_.keyboard_options_enabled && !on);
    });
    connect(keypad_numeric_check_, &QCheckBox::clicked, this,
            [&image](bool on) { set_keypad_numeric(image, on); });
    connect(alt_mode_check_, &QCheckBox::clicked, this,
            [&image](bool on) { set_alt_mode(image, on); });
    connect(terminal_button_, &QPushButton::clicked, this, &InterfaceDialog::open_catalogue);
    connect(ok, &QPushButton::clicked, this, &InterfaceDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &InterfaceDialog::reject);

    center_on_screen(this);
    // Taken before open_interface and before any click, so that Cancel returns to the state as the
    // dialog found it. The terminal name is saved beside the snapshot and put back separately.
    snapshot_.take_snapshot(state_);
    saved_terminal_name_ = state_.terminal_name;
    show_cells(open_interface(state_));
}

// Serves both the opening and the return from the catalogue, so it sets each enabled state and
// value anew and relies on nothing left from the terminal before. terminal_ comes first because
// the lines below read it.
void InterfaceDialog::show_cells(const InterfaceView& v) {
    terminal_ = v.terminal;
    interface_name_panel_->setText(terminal_.interface_name);
    terminal_button_->setText(terminal_.terminal_caption);
    terminal_button_->setEnabled(terminal_.terminal_enabled);

    country_frame_->setEnabled(terminal_.country_enabled);
    country_options_->show(v.country);

    end_of_message_frame_->setEnabled(terminal_.end_of_message_enabled);
    for (int i = 0; i < kEndOfMessageOptions; ++i)
        end_of_message_options_->option(i)->setText(
            end_of_message_option_caption(i, terminal_.usb_wedge));
    // The last end-of-message option is not offered on a USB wedge. It is hidden, not removed, so
    // the positions of the others stay the same and it can return with another terminal.
    end_of_message_options_->option(kEndOfMessageOptions - 1)->setVisible(!terminal_.usb_wedge);
    end_of_message_keys_->setEnabled(terminal_.key_list_enabled);
    show_end_of_message(v.end_of_message);

    // Unlike the frames that follow terminal_ alone, this one asks the view, because automatic
    // detection also decides whether caps lock can be set by hand.
    caps_lock_frame_->setEnabled(v.caps_lock_enabled());
    caps_lock_options_->show(v.caps_lock ? 1 : 0);
    control_frame_->setEnabled(terminal_.keyboard_options_enabled);
    control_options_->show(v.control_characters ? 1 : 0);
    auto_caps_check_->setEnabled(terminal_.auto_caps_enabled);
    auto_caps_check_->setChecked(v.auto_caps);
    keypad_numeric_check_->setEnabled(terminal_.keyboard_options_enabled);
    keypad_numeric_check_->setChecked(v.keypad_numeric);
    alt_mode_check_->setEnabled(terminal_.keyboard_options_enabled);
    alt_mode_check_->setChecked(v.alt_mode);
}

void InterfaceDialog::show_end_of_message(const EndOfMessageView& v) {
    end_of_message_options_->show(v.option);
    // Without a key the index is -1, which leaves the list with nothing selected. Setting it from
    // code does not emit activated, so nothing is written back.
    end_of_message_keys_->setCurrentIndex(v.key.value_or(-1));
}

void InterfaceDialog::open_catalogue() {
    // The state is read again as soon as this returns, so an opener has to come back only after
    // the choice is made.
    catalogue_.open_terminal_catalogue(this);
    // The catalogue may have chosen another terminal: show the dialog again
    // for it, the end-of-message key included (the USB wedge reads it its way).
    show_cells(open_interface(state_));
}

void InterfaceDialog::accept() {
    // The cells were written click by click; what remains is to tell the state that it was edited.
    // This happens even when nothing was changed.
    state_.edited();
    QDialog::accept();
}

// Escape and the window's close button arrive here too, so they undo the clicks just as Cancel
// does. Both parts are put back before the dialog closes, so the caller finds the old state.
void InterfaceDialog::reject() {
    snapshot_.restore_snapshot(state_);
    state_.terminal_name = saved_terminal_name_;
    QDialog::reject();
}

}  // namespace quayline
