#pragma once

#include <QString>
#include <memory>

namespace quayline {

// Shows the program busy for as long as it lives.
class BusyGuard {
public:
    virtual ~BusyGuard() = default;
};

// What the link operations need from the program window around them.
class LinkFlowHost {
public:
    virtual ~LinkFlowHost() = default;
    // The wait cursor, for as long as the returned guard lives.
    [[nodiscard]] virtual std::unique_ptr<BusyGuard> show_busy() = 0;
    // The main window's caption, set by a load.
    virtual void set_caption(const QString& caption) = 0;
};

// A program without windows (the command-line tool, tests): nothing to show.
class HeadlessFlowHost : public LinkFlowHost {
public:
    std::unique_ptr<BusyGuard> show_busy() override { return std::make_unique<BusyGuard>(); }
    void set_caption(const QString&) override {}
};

}  // namespace quayline
