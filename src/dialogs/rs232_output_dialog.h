#pragma once

#include <QDialog>

#include "core/app_state.h"
#include "core/snapshot.h"
#include "dialogs/rs232_output_settings.h"

class QCheckBox;
class QComboBox;
class QGroupBox;

namespace quayline {

class OptionGroup;

// "RS 232 PARAMETERS": the base's own RS232 output line. Every choice goes
// into cfg_image at once; Cancel puts back the cells of opening.
class Rs232OutputDialog : public QDialog {
    Q_OBJECT
public:
    explicit Rs232OutputDialog(AppState& state, QWidget* parent = nullptr);

    void accept() override;  // OK: the edits stand
    void reject() override;  // Cancel, and Escape: the cells as they were at opening

private:
    void show_cells(const Rs232OutputView& v);
    void choose_handshake(Handshake handshake);

    AppState& state_;
    DialogSnapshot snapshot_;
    OptionGroup* baud_options_;
    OptionGroup* data_bits_options_;
    OptionGroup* parity_options_;
    OptionGroup* handshake_options_;
    QGroupBox* ack_nak_panel_;
    QCheckBox* bel_can_check_;
    QComboBox* nak_retries_list_;
    QComboBox* terminator_list_;
    QCheckBox* cr_to_crlf_check_;
    QCheckBox* eml_handshake_check_;
};

}  // namespace quayline
