/*
 * Drains an X connection whenever its socket becomes readable or the thread's event loop is about
 * to sleep with events still queued.
 */
#include "platform/x11_event_pump.h"

#include <X11/Xlib.h>

#include <QAbstractEventDispatcher>
#include <QThread>

namespace quayline {

X11EventPump::X11EventPump(Display* display, std::function<void(const XEvent&)> handler,
                           QObject* parent)
    : QObject(parent),
      display_(display),
      handler_(std::move(handler)),
      notifier_(ConnectionNumber(display), QSocketNotifier::Read) {
    connect(&notifier_, &QSocketNotifier::activated, this, &X11EventPump::drain);
    if (auto* dispatcher = QAbstractEventDispatcher::instance(thread()))
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
            // QueuedAlready looks at Xlib's own queue without reading the socket, so this check
            // stays cheap on every turn of the loop.
            if (XEventsQueued(display_, QueuedAlready) > 0) drain();
        });
}

void X11EventPump::drain() {
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        handler_(event);
    }
}

}  // namespace quayline
