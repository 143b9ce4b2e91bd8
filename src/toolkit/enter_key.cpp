/*
 * Decides what Enter does in a field or a dialog, through event filters owned by the widget they
 * watch. One runs a callback and stops the key there; the other waits at the dialog for presses
 * its controls left alone and clicks the focused button.
 */
#include "toolkit/enter_key.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace quayline {

namespace {

bool is_enter(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    // Key_Enter is the one on the numeric keypad.
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

class EnterInField : public QObject {
public:
    EnterInField(QLineEdit* field, std::function<void()> action)
        : QObject(field), action_(std::move(action)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!is_enter(event)) return QObject::eventFilter(watched, event);
        // An empty action is skipped, yet Enter is still used up.
        if (action_) action_();
        return true;
    }

private:
    std::function<void()> action_;
};

class EnterOnFocusedButton : public QObject {
public:
    explicit EnterOnFocusedButton(QDialog* dialog) : QObject(dialog), dialog_(dialog) {}

protected:
    // Key presses that no control took travel up to the window, and only
    // there are they caught.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != dialog_ || !is_enter(event)) return QObject::eventFilter(watched, event);
        auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
        // With the focus on anything but an enabled push button of this dialog, the key is
        // swallowed without effect.
        if (button && button->window() == dialog_ && button->isEnabled()) button->click();
        return true;
    }

private:
    QDialog* dialog_;
};

}  // namespace

void run_on_enter(QLineEdit* field, std::function<void()> action) {
    field->installEventFilter(new EnterInField(field, std::move(action)));
}

// Changes only the buttons that exist now, so call it once the window is built.
void press_only_the_focused_button_on_enter(QDialog* dialog) {
    // A button that is no default ignores Enter, which then reaches the window.
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    dialog->installEventFilter(new EnterOnFocusedButton(dialog));
}

}  // namespace quayline
