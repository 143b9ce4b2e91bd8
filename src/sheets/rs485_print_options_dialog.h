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
    QRadioButton* Opt_RS485_Print_options_Master_ = nullptr;
    QRadioButton* Opt_RS485_Print_options_Slave_ = nullptr;
    QCheckBox* Chk_Master_Send_Id_ = nullptr;
    QCheckBox* Chk_Master_Not_Send_Id_ = nullptr;
};

}  // namespace quayline
