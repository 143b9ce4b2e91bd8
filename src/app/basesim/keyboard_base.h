#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <deque>
#include <memory>

#include "base/result.h"
#include "link/keyboard_transmission.h"
#include "simulators/keyboard_base_simulator.h"

struct _XDisplay;
union _XEvent;

namespace quayline {

class X11EventPump;

// The simulated base in an X server's keyboard line: it watches the lock
// indicators, reads them as a base reads the line, and types its answers
// into whichever window has the focus.
class X11KeyboardBase : public QObject {
public:
    // `type_ms` is the pause between two typed characters.
    static Result<std::unique_ptr<X11KeyboardBase>> open(KeyboardBaseSimulator& base, int type_ms);
    ~X11KeyboardBase() override;

    QString display_name() const;

private:
    struct Pending {
        qint64 due_ms;
        QString text;
    };
    X11KeyboardBase(_XDisplay* display, int event_base, KeyboardBaseSimulator& base, int type_ms);
    bool find_indicators();
    void handle(const _XEvent& event);
    void type_next();
    void schedule();
    bool type_char(QChar c);

    _XDisplay* display_;
    int event_base_;
    KeyboardBaseSimulator& base_;
    int type_ms_;
    unsigned caps_bit_ = 0, num_bit_ = 0, scroll_bit_ = 0;
    unsigned indicators_ = 0;
    LockLineDecoder decoder_;
    unsigned long last_byte_time_ = 0;
    std::unique_ptr<X11EventPump> pump_;
    QElapsedTimer clock_;
    QTimer typist_;
    std::deque<Pending> pending_;
};

}  // namespace quayline
