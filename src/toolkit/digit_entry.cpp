#include "toolkit/digit_entry.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace quayline {

namespace {

class DigitFilter : public QObject {
public:
    DigitFilter(QLineEdit* field, int max_digits, Prompt& prompt)
        : QObject(field), field_(field), max_(max_digits), prompt_(prompt) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Keys that type nothing, Backspace and control characters pass.
        if (text.isEmpty() || key->key() == Qt::Key_Backspace || text[0].unicode() < 0x20)
            return false;
        const bool digit =
            text.size() == 1 && text[0] >= QLatin1Char('0') && text[0] <= QLatin1Char('9');
        if (digit && field_->text().size() < max_) return false;
        prompt_.beep();
        return true;
    }

private:
    QLineEdit* field_;
    int max_;
    Prompt& prompt_;
};

}  // namespace

void accept_digits_only(QLineEdit* field, int max_digits, Prompt& prompt) {
    field->setMaxLength(max_digits);
    field->installEventFilter(new DigitFilter(field, max_digits, prompt));
}

}  // namespace quayline
