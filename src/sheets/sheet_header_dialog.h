#pragma once

#include <QDate>
#include <QDialog>

#include "base/prompt.h"
#include "core/app_state.h"
#include "sheets/sheet_pages.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace quayline {

class Rs485PrintOptionsDialog;

// "Base Station configuration sheet header": the customer and sheet name of
// the sheet, and whether it only modifies the base's configuration. Its OK
// finishes the command list; there is no way to cancel.
class SheetHeaderDialog : public QDialog {
    Q_OBJECT
public:
    SheetHeaderDialog(AppState& state, Prompt& prompt, QDate today, QWidget* parent = nullptr);
    ~SheetHeaderDialog() override;

    // Valid once OK was clicked.
    const SheetHeader& header() const { return header_; }

    void reject() override {}  // no Cancel, no Escape

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ok_clicked();

    AppState& state_;
    QDate today_;
    SheetHeader header_;
    Rs485PrintOptionsDialog* print_options_ = nullptr;
    QLineEdit* customer_text_ = nullptr;
    QLineEdit* sheet_name_text_ = nullptr;
    QCheckBox* modify_only_check_ = nullptr;
    QPushButton* ok_button_ = nullptr;
};

}  // namespace quayline
