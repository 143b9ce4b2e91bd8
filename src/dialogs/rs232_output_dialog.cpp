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
    prepare_dialog(this, "FRM_PARAMS_RS", QStringLiteral("RS 232 PARAMETERS"));
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);

    const OptionFrame baud = make_option_frame(this, "p3d_baud", QStringLiteral("Baud Rate"),
                                               "op3d_baud", captions(kBaudCaptions));
    const OptionFrame data = make_option_frame(this, "p3d_data", QStringLiteral("Data Bits"),
                                               "op3d_data", captions(kDataBitsCaptions));
    const OptionFrame parity = make_option_frame(this, "p3d_parity", QStringLiteral("Parity"),
                                                 "op3d_parity", captions(kParityCaptions));
    const OptionFrame handshake =
        make_option_frame(this, "p3d_handshake", QStringLiteral("Handshake"), "handshake",
                          captions(kHandshakeCaptions));
    baud_options_ = baud.options;
    data_bits_options_ = data.options;
    parity_options_ = parity.options;
    handshake_options_ = handshake.options;
    // The three handshake options carry their own design names.
    const char* handshake_names[] = {"op3d_xonxoff", "op3d_acknak", "op3d_rtscts"};
    for (int i = 0; i < 3; ++i)
        handshake_options_->option(i)->setObjectName(QLatin1String(handshake_names[i]));

    ack_nak_panel_ = make_frame(this, "frmACKNAKParameters", QStringLiteral("ACK/NAK Parameters"));
    auto* ack_layout = new QVBoxLayout(ack_nak_panel_);
    bel_can_check_ = make_check_box(ack_nak_panel_, "chkBEL_CAN", QStringLiteral("BEL/CAN"));
    auto* retries_label = make_label(ack_nak_panel_, QStringLiteral("lblNAKRetries"),
                                     QStringLiteral("NAK Retries for Timeout"));
    nak_retries_list_ = make_list(ack_nak_panel_, QStringLiteral("cmbNAKRetries"));
    ack_layout->addWidget(bel_can_check_);
    ack_layout->addWidget(retries_label);
    ack_layout->addWidget(nak_retries_list_);
    ack_layout->addStretch();

    auto* terminator_box = make_frame(this, "p3d_terminator", QStringLiteral("End of Message"));
    auto* terminator_layout = new QGridLayout(terminator_box);
    terminator_list_ = make_list(terminator_box, QStringLiteral("cmb_terminator"));
    auto* terminator_default =
        make_button(terminator_box, "cmd_terminator_default_0", QStringLiteral("&Default"));
    cr_to_crlf_check_ =
        make_check_box(terminator_box, "chkcr_to_crlf", QStringLiteral("CR -> CRLF"));
    terminator_layout->addWidget(terminator_list_, 0, 0);
    terminator_layout->addWidget(terminator_default, 0, 1);
    terminator_layout->addWidget(cr_to_crlf_check_, 1, 0, 1, 2);

    eml_handshake_check_ = make_check_box(this, "chkHostControl", QStringLiteral("EML Handshake"));
    auto* ok = make_button(this, "cmd_okrs", QStringLiteral("&Ok"));
    ok->setDefault(true);
    auto* cancel = make_button(this, "cmd_cancelrs", QStringLiteral("&Cancel"));

    auto* grid = new QGridLayout(this);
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
    connect(baud_options_, &QButtonGroup::idClicked, this, [&image](int i) { set_baud(image, i); });
    connect(data_bits_options_, &QButtonGroup::idClicked, this,
            [&image](int i) { set_data_bits(image, i); });
    connect(parity_options_, &QButtonGroup::idClicked, this,
            [&image](int i) { set_parity(image, i); });
    connect(handshake_options_, &QButtonGroup::idClicked, this,
            [this](int i) { choose_handshake(static_cast<Handshake>(i)); });
    connect(bel_can_check_, &QCheckBox::clicked, this,
            [&image](bool on) { set_bel_can(image, on); });
    connect(nak_retries_list_, &QComboBox::activated, this,
            [&image](int i) { set_nak_retries(image, i); });
    connect(terminator_list_, &QComboBox::activated, this, [&image](int i) {
        if (i >= 0) set_terminator(image, i);
    });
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
    snapshot_.take_snapshot(state_);
    show_cells(open_rs232_output(image));
}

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

void Rs232OutputDialog::choose_handshake(Handshake handshake) {
    set_handshake(state_.cfg_image, handshake);
    // The ACK/NAK details keep their bits while another handshake is chosen.
    ack_nak_panel_->setEnabled(handshake == Handshake::AckNak);
}

void Rs232OutputDialog::accept() {
    state_.edited();
    QDialog::accept();
}

void Rs232OutputDialog::reject() {
    snapshot_.restore_snapshot(state_);
    QDialog::reject();
}

}  // namespace quayline
