/*
 * Turns the RS485 settings of a configuration image into option controls and gives their state
 * back as Rs485PrintOptions. The image is read once, in the constructor; from then on the controls
 * alone hold the choice, and later changes to the image do not reach it.
 */
#include "sheets/rs485_print_options_dialog.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "toolkit/dialog_controls.h"

namespace quayline {

Rs485PrintOptionsDialog::Rs485PrintOptionsDialog(const ConfigImage& image, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("rs485_print_options_dialog"));
    setWindowTitle(QStringLiteral("RS485 'Print Options'"));

    auto make_option = [this](const char* name, const QString& text) {
        auto* b = new QRadioButton(text, this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    master_option_ = make_option("master_option", QStringLiteral("MASTER Configuration"));
    slave_option_ = make_option("slave_option", QStringLiteral("SLAVE Configuration"));
    // Makes master and slave exclude each other, and is the group handed to choose_with_arrow_keys
    // below.
    auto* configuration_group = new QButtonGroup(this);
    configuration_group->addButton(master_option_);
    configuration_group->addButton(slave_option_);
    send_id_check_ = make_check_box(this, "send_id_check", QStringLiteral("Active"));
    not_send_id_check_ = make_check_box(this, "not_send_id_check", QStringLiteral("Not Active"));

    auto* layout = new QVBoxLayout(this);
    for (QWidget* w : std::initializer_list<QWidget*>{master_option_, slave_option_, send_id_check_,
                                                      not_send_id_check_})
        layout->addWidget(w);

    // Sets the controls from the image: the two check boxes start as opposites, so send_id true
    // checks "Active" and leaves "Not Active" clear.
    const Rs485PrintOptions from_image = rs485_print_options(image);
    (from_image.master ? master_option_ : slave_option_)->setChecked(true);
    send_id_check_->setChecked(from_image.send_id);
    not_send_id_check_->setChecked(!from_image.send_id);
    choose_with_arrow_keys(configuration_group);
}

// One control of each pair is enough: master false stands for slave, and send_id follows the
// "Active" box.
Rs485PrintOptions Rs485PrintOptionsDialog::options() const {
    return {master_option_->isChecked(), send_id_check_->isChecked()};
}

}  // namespace quayline
