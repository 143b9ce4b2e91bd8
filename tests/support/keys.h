#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace quayline::test {

// Shows `window` and makes it the active one, so focus moves as for a user.
inline void show_active(QWidget& window) {
    window.show();
    window.activateWindow();
    for (int i = 0; i < 100 && QApplication::activeWindow() != &window; ++i)
        QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &window) << "the window never became active";
}

// A key pressed and released where the keyboard sends it: to the focus.
inline void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                  const QString& text = QString()) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "nothing has the focus";
    QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(focus, &down);
    if (QWidget* now = QApplication::focusWidget()) {
        QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
        QApplication::sendEvent(now, &up);
    }
}

// The object name of the control with the focus, empty when none has it.
inline QString focus_name() {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString();
}

}  // namespace quayline::test
