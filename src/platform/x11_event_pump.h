#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <functional>

struct _XDisplay;
union _XEvent;

namespace quayline {

// Hands an X connection's events to `handler` from the Qt event loop. Xlib
// may already hold events it read while waiting for a reply, which the
// socket does not announce again: the queue is also emptied each time the
// loop is about to sleep.
class X11EventPump : public QObject {
public:
    X11EventPump(_XDisplay* display, std::function<void(const _XEvent&)> handler,
                 QObject* parent = nullptr);
    // Handles every event that has arrived so far.
    void drain();

private:
    _XDisplay* display_;
    std::function<void(const _XEvent&)> handler_;
    QSocketNotifier notifier_;
};

}  // namespace quayline
