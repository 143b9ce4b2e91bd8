#pragma once

#include <QString>

namespace quayline {

// A progress panel an exchange reports to: a gauge of 0..255 and a label.
// Implementations decide whether to show themselves (a window that takes no
// input keeps its panel hidden).
class LinkProgress {
public:
    virtual ~LinkProgress() = default;
    virtual void show_progress(const QString& caption) = 0;
    virtual void set_progress(int gauge, const QString& label) = 0;
    virtual void hide_progress() = 0;
};

}  // namespace quayline
