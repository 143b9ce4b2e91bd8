#pragma once

#include "base/progress_reporter.h"

namespace quayline {

// Progress with nowhere to show: for a program without windows.
class NoProgress : public ProgressReporter {
public:
    void show_progress(const QString&) override {}
    void set_progress(int, const QString&) override {}
    void hide_progress() override {}
};

}  // namespace quayline
