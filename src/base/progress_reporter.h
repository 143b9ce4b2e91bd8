#pragma once

#include <QString>

namespace quayline {

// Where a long operation reports how far it has got: a gauge of 0..255 and a
// label under a caption. Implementations decide whether to show themselves
// (a window that takes no input keeps its panel hidden).
class ProgressReporter {
public:
    virtual ~ProgressReporter() = default;
    virtual void show_progress(const QString& caption) = 0;
    virtual void set_progress(int gauge, const QString& label) = 0;
    virtual void hide_progress() = 0;
};

}  // namespace quayline
