#pragma once

#include <QDialog>

#include "base/prompt.h"

class QLineEdit;

namespace quayline {

// "Password": the edit lock in front of adding and deleting terminals. The
// answer is no until Enter is pressed on the right password; what is typed is
// shown as "*" and forgotten when the window closes.
class CataloguePasswordDialog : public QDialog {
    Q_OBJECT
public:
    CataloguePasswordDialog(const QString& password, Prompt& prompt, QWidget* parent = nullptr);
    ~CataloguePasswordDialog() override;

    bool answer() const { return answer_; }

private:
    void enter();

    QString password_;
    QLineEdit* password_field_;
    bool answer_ = false;
};

}  // namespace quayline
