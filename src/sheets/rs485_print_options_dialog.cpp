#include "sheets/rs485_print_options_dialog.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace quayline {

Rs485PrintOptionsDialog::Rs485PrintOptionsDialog(const ConfigImage& image, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frm_RS485_Print_options"));
    setWindowTitle(QStringLiteral("RS485 'Print Options'"));

    auto make_radio = [this](const char* name, const QString& text) {
        auto* b = new QRadioButton(text, this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    auto make_check = [this](const char* name, const QString& text) {
        auto* b = new QCheckBox(text, this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    Opt_RS485_Print_options_Master_ =
        make_radio("Opt_RS485_Print_options_Master", QStringLiteral("MASTER Configuration"));
    Opt_RS485_Print_options_Slave_ =
        make_radio("Opt_RS485_Print_options_Slave", QStringLiteral("SLAVE Configuration"));
    Chk_Master_Send_Id_ = make_check("Chk_Master_Send_Id", QStringLiteral("Active"));
    Chk_Master_Not_Send_Id_ = make_check("Chk_Master_Not_Send_Id", QStringLiteral("Not Active"));

    auto* layout = new QVBoxLayout(this);
    for (QWidget* w : std::initializer_list<QWidget*>{Opt_RS485_Print_options_Master_,
                                                      Opt_RS485_Print_options_Slave_,
                                                      Chk_Master_Send_Id_, Chk_Master_Not_Send_Id_})
        layout->addWidget(w);

    const Rs485PrintOptions from_image = rs485_print_options(image);
    (from_image.master ? Opt_RS485_Print_options_Master_ : Opt_RS485_Print_options_Slave_)
        ->setChecked(true);
    Chk_Master_Send_Id_->setChecked(from_image.send_id);
    Chk_Master_Not_Send_Id_->setChecked(!from_image.send_id);
}

Rs485PrintOptions Rs485PrintOptionsDialog::options() const {
    return {Opt_RS485_Print_options_Master_->isChecked(), Chk_Master_Send_Id_->isChecked()};
}

}  // namespace quayline
