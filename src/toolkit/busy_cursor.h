#pragma once

namespace quayline {

// The hourglass while a window prepares or an operation runs, for as long as
// the guard lives; nested guards show it until the outermost one ends, and
// every way out of the scope (an exception included) takes it away.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace quayline
