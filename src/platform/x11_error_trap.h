#pragma once

#include <X11/Xlib.h>

namespace quayline {

// Xlib's default error handler ends the program; while a trap lives, a
// refused request is counted instead, and sync() tells whether any was.
class X11ErrorTrap {
public:
    explicit X11ErrorTrap(Display* display) : display_(display) {
        errors() = 0;
        previous_ = XSetErrorHandler(&count);
    }
    ~X11ErrorTrap() { XSetErrorHandler(previous_); }
    X11ErrorTrap(const X11ErrorTrap&) = delete;
    X11ErrorTrap& operator=(const X11ErrorTrap&) = delete;

    // Waits until the server has handled every request sent so far.
    bool sync() {
        XSync(display_, False);
        return errors() == 0;
    }

private:
    static int& errors() {
        static int n = 0;
        return n;
    }
    static int count(Display*, XErrorEvent*) {
        ++errors();
        return 0;
    }

    Display* display_;
    int (*previous_)(Display*, XErrorEvent*);
};

}  // namespace quayline
