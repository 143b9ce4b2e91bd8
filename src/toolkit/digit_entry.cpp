#include "toolkit/digit_entry.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace quayline {

namespace {

bool is_digit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

class DigitFilter : public QObject {
public:
    DigitFilter(QLineEdit* field, int max_digits, Prompt& prompt)
        : QObject(field), field_(field), max_(max_digits), prompt_(prompt) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Paste)) {
            paste();
            return true;
        }
        const QString text = key->text();
        // Keys that type nothing, Backspace and control characters pass.
        if (text.isEmpty() || key->key() == Qt::Key_Backspace || text[0].unicode() < 0x20)
            return false;
        if (text.size() == 1 && is_digit(text[0]) && room() > 0) return false;
        prompt_.beep();
        return true;
    }

private:
    // Digits that still fit; typing or pasting replaces the selection.
    int room() const { return max_ - field_->text().size() + field_->selectedText().size(); }

    // The pasted text as if typed: its digits while they fit, one beep for
    // all it refuses, and nothing changed when it holds no digit at all.
    void paste() {
        const QString pasted = QGuiApplication::clipboard()->text();
        const int fits = room();
        QString kept;
        for (QChar c : pasted)
            if (is_digit(c) && kept.size() < fits) kept += c;
        if (kept.size() < pasted.size()) prompt_.beep();
        if (!kept.isEmpty()) field_->insert(kept);
    }

    QLineEdit* field_;
    int max_;
    Prompt& prompt_;
};

}  // namespace

void accept_digits_only(QLineEdit* field, int max_digits, Prompt& prompt) {
    field->setMaxLength(max_digits);
    field->installEventFilter(new DigitFilter(field, max_digits, prompt));
    // Text that arrives by the context menu, the mouse or a drop is refused
    // whole unless it is all digits.
    field->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), field));
}

}  // namespace quayline
