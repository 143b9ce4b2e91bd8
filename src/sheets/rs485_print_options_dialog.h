#pragma once

#include <QDialog>

#include "core/config_image.h"
#include "sheets/command_list.h"

class QCheckBox;
class QRadioButton;

namespace quayline {

// Never shown: the sheet header dialog loads it hidden so that its choices,
// read from cell 0x26 of the image, decide the RS485 commands of the sheet.
class Rs485PrintOptionsDialog : public QDialog {
    Q_OBJECT
public:
    explicit Rs485PrintOptionsDialog(const ConfigImage& image, QWidget* parent = nullptr);
    Rs485PrintOptions options() const;

private:
    QRadioButton* master_option_ = nullptr;
    QRadioButton* slave_option_ = nullptr;
    QCheckBox* send_id_check_ = nullptr;
    QCheckBox* not_send_id_check_ = nullptr;
};

}  // namespace quayline
