#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "base/result.h"

struct _XDisplay;
union _XEvent;

namespace quayline {

class X11EventPump;

// A small window of its own on an X server that takes the keyboard focus, so
// that what a base in the keyboard line types arrives here: for programs
// that have no window of their own (the command-line tool, the benchmark).
class X11AnswerWindow : public QObject {
    Q_OBJECT
public:
    static Result<std::unique_ptr<X11AnswerWindow>> open(const QString& title,
                                                         const QString& display_name = {});
    ~X11AnswerWindow() override;

    // Asks for the keyboard focus (again: another window may have taken it).
    void take_focus();

signals:
    // The text of each key pressed in the window; Return gives a CR.
    void typed(const QString& text);

private:
    X11AnswerWindow(_XDisplay* display, unsigned long window);
    void handle(const _XEvent& event);

    _XDisplay* display_;
    unsigned long window_;
    std::unique_ptr<X11EventPump> pump_;
};

}  // namespace quayline
