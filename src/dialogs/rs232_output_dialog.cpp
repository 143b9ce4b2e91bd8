/*
 * Builds the RS 232 dialog and ties each control to the configuration image. The constructor
 * creates the controls, connects them, takes a snapshot, and then lets open_rs232_output adjust
 * the cells and supply the view that show_cells displays. From then on a user action writes its
 * cell at once through the set_ functions, so accept has nothing left to store and reject restores
 * the snapshot. Displaying a value does not write it back, because the connected signals report
 * user actions only.
 */
#include "dialogs/rs232_output_dialog.h"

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

// Turns a fixed caption table into a list in the same order, so an entry's position is the index
// that the set_ functions receive.
template <std::size_t N>
QStringList captions(const std::array<const char*, N>& texts) {
    QStringList list;
    for (const char* t : texts) list << QLatin1String(t);
    return list;
}

}  // namespace

Rs232OutputDialog::Rs232OutputDialog(AppState& state, QWidget* parent)
    : QDialog(parent), state_(state) {
    BusyCursor busy;
    prepare_dialog(this, "rs232_output_dialog", QStringLiteral("RS 232 PARAMETERS"));
    // The font is set before any child exists; children created later inherit the bold face from
    // the dialog.
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);

    const OptionFrame baud = make_option_frame(this, "baud_frame", QStringLiteral("Baud Rate"),
                                               "baud_option", captions(kBaudCaptions));
    const OptionFrame data = make_option_frame(this, "data_bits_frame", QStringLiteral("Data Bits"),
                                               "data_bits_option", captions(kDataBitsCaptions));
    const OptionFrame parity = make_option_frame(this, "parity_frame", QStringLiteral("Parity"),
                                                 "parity_option", captions(kParityCaptions));
    const OptionFrame handshake =
        make_option_frame(this, "handshake_frame", QStringLiteral("Handshake"), "handshake_option",
                          captions(kHandshakeCaptions));
    // The frames are needed only for the grid below, but the option groups are kept as members
    // because show_cells sets them each time.
    baud_options_ = baud.options;
    data_bits_options_ = data.options;
    parity_options_ = parity.options;
    handshake_options_ = handshake.options;
    // Each handshake option is named for the handshake it chooses.
    const char* handshake_names[] = {"xon_xoff_option", "ack_nak_option", "rts_cts_option"};
    // This replaces the numbered object names from the group. The name array must follow the order
    // of Handshake, since option 0 is XonXoff, 1 is AckNak and 2 is RtsCts.
    for (int i = 0; i < 3; ++i)
        handshake_options_->option(i)->setObjectName(QLatin1String(handshake_names[i]));

    // The panel is the parent of the BEL/CAN box and the retries list, so enabling or disabling it
    // switches both together.
    ack_nak_panel_ = make_frame(this, "ack_nak_panel", QStringLiteral("ACK/NAK Parameters"));
    auto* ack_layout = new QVBoxLayout(ack_nak_panel_);
    bel_can_check_ = make_check_box(ack_nak_panel_, "bel_can_check", QStringLiteral("BEL/CAN"));
    auto* retries_label = make_label(ack_nak_panel_, QStringLiteral("nak_retries_label"),
                                     QStringLiteral("NAK Retries for Timeout"));
    nak_retries_list_ = make_list(ack_nak_panel_, QStringLiteral("nak_retries_list"));
    ack_layout->addWidget(bel_can_check_);
    ack_layout->addWidget(retries_label);
    ack_layout->addWidget(nak_retries_list_);
    ack_layout->addStretch();

    auto* terminator_box = make_frame(this, "terminator_frame", QStringLiteral("End of Message"));
    auto* terminator_layout = new QGridLayout(terminator_box);
    terminator_list_ = make_list(terminator_box, QStringLiteral("terminator_list"));
    auto* terminator_default =
        make_button(terminator_box, "terminator_default_button", QStringLiteral("&Default"));
    cr_to_crlf_check_ =
        make_check_box(terminator_box, "cr_to_crlf_check", QStringLiteral("CR -> CRLF"));
    terminator_layout->addWidget(terminator_list_, 0, 0);
    terminator_layout->addWidget(terminator_default, 0, 1);
    terminator_layout->addWidget(cr_to_crlf_check_, 1, 0, 1, 2);

    eml_handshake_check_ =
        make_check_box(this, "eml_handshake_check", QStringLiteral("EML Handshake"));
    auto* ok = make_button(this, "ok_button", QStringLiteral("&Ok"));
    ok->setDefault(true);
    auto* cancel = make_button(this, "cancel_button", QStringLiteral("&Cancel"));

    auto* grid = new QGridLayout(this);
    // Baud rate has the longest option list and spans two rows, beside data bits and parity
    // stacked in the next column.
    grid->addWidget(baud.frame, 0, 0, 2, 1);
    grid->addWidget(data.frame, 0, 1);
    grid->addWidget(parity.frame, 1, 1);
    grid->addWidget(handshake.frame, 0, 2);
    grid->addWidget(ack_nak_panel_, 1, 2);
    grid->addWidget(terminator_box, 2, 0, 1, 2);
    grid->addWidget(eml_handshake_check_, 2, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 3, 0, 1, 3);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    // User actions write their cells at once.
    ConfigImage& image = state_.cfg_image;
    // The lambdas hold a reference to the image inside the application state, not a copy, so that
    // state must outlive the dialog. The button number is already the index to store.
    connect(baud_options_, &QButtonGroup::idClicked, this, [&image](int i) { set_baud(image, i); });
    connect(data_bits_options_, &QButtonGroup::idClicked, this,
            [&image](int i) { set_data_bits(image, i); });
    connect(parity_options_, &QButtonGroup::idClicked, this,
            [&image](int i) { set_parity(image, i); });
    // Handshake goes through a method rather than straight to a setter because the ACK/NAK panel
    // has to follow the choice.
    connect(handshake_options_, &QButtonGroup::idClicked, this,
            [this](int i) { choose_handshake(static_cast<Handshake>(i)); });
    connect(bel_can_check_, &QCheckBox::clicked, this,
            [&image](bool on) { set_bel_can(image, on); });
    // QComboBox::activated is sent for a user's choice, even of the same entry, and not for
    // setCurrentIndex, so filling and showing the lists leaves the cells alone.
    connect(nak_retries_list_, &QComboBox::activated, this,
            [&image](int i) { set_nak_retries(image, i); });
    connect(terminator_list_, &QComboBox::activated, this, [&image](int i) {
        if (i >= 0) set_terminator(image, i);
    });
    // Moving the list from code does not send activated, so the button has to write the cell
    // itself as well as update the list.
    connect(terminator_default, &QPushButton::clicked, this, [this, &image] {
        set_terminator(image, kTerminatorDefault);
        terminator_list_->setCurrentIndex(kTerminatorDefault);
    });
    connect(cr_to_crlf_check_, &QCheckBox::clicked, this,
            [&image](bool on) { set_cr_to_crlf(image, on); });
    connect(eml_handshake_check_, &QCheckBox::clicked, this,
            [&image](bool on) { set_eml_handshake(image, on); });
    connect(ok, &QPushButton::clicked, this, &Rs232OutputDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &Rs232OutputDialog::reject);

    // The lists are filled before the window takes its size, so it fits them.
    nak_retries_list_->addItems(captions(kNakRetriesEntries));
    terminator_list_->addItems(terminator_entries());
    center_on_screen(this);
    // The snapshot must come before open_rs232_output, which may already change handshake and
    // terminator cells. Taken later, it would hold those changes and Cancel could not undo them.
    snapshot_.take_snapshot(state_);
    show_cells(open_rs232_output(image));
}

// Brings all controls in line with one view. A missing parity leaves no option checked, and a
// missing terminator becomes index -1, which leaves the list without a selection, so a value that
// has no caption is not shown as some other choice.
void Rs232OutputDialog::show_cells(const Rs232OutputView& v) {
    baud_options_->show(v.baud);
    data_bits_options_->show(v.data_bits);
    parity_options_->show(v.parity);
    handshake_options_->show(static_cast<int>(v.handshake));
    ack_nak_panel_->setEnabled(v.handshake == Handshake::AckNak);
    bel_can_check_->setChecked(v.bel_can);
    nak_retries_list_->setCurrentIndex(v.nak_retries);
    terminator_list_->setCurrentIndex(v.terminator.value_or(-1));
    cr_to_crlf_check_->setChecked(v.cr_to_crlf);
    eml_handshake_check_->setChecked(v.eml_handshake);
}

// Writes the choice and then updates the panel. Disabling the panel does not clear its controls,
// so going from Ack/Nak to Rts/Cts and back shows the same BEL/CAN and retries values.
void Rs232OutputDialog::choose_handshake(Handshake handshake) {
    set_handshake(state_.cfg_image, handshake);
    // The ACK/NAK details keep their bits while another handshake is chosen.
    ack_nak_panel_->setEnabled(handshake == Handshake::AckNak);
}

// The cells already hold the choices, so this only reports the edit to the application state
// before closing.
void Rs232OutputDialog::accept() {
    state_.edited();
    QDialog::accept();
}

// The cells go back before the base class closes the dialog, so code that resumes after it closes
// finds the old values. No edit is reported on this path.
void Rs232OutputDialog::reject() {
    snapshot_.restore_snapshot(state_);
    QDialog::reject();
}

}  // namespace quayline
