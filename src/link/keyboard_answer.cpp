/*
 * Collects the characters the base types and lets a caller wait on them in a nested event loop.
 * Each accepted character, line end or overflow emits changed, which makes the wait test its
 * condition again.
 */
#include "link/keyboard_answer.h"

#include <QEventLoop>
#include <QTimer>
#include <optional>

namespace quayline {

void TypedAnswer::type(QChar c) {
    if (c == QLatin1Char('\r')) {
        line_ended_ = true;
    } else if (c == QLatin1Char('\n') || !c.isPrint() || line_ended_) {
        // The line is complete once it has ended: what follows is not its.
        return;
    } else if (text_.size() < capacity_) {
        text_.append(c);
    } else {
        overflowed_ = true;
    }
    emit changed();
}

void TypedAnswer::clear(int capacity) {
    text_.clear();
    capacity_ = capacity;
    line_ended_ = false;
    overflowed_ = false;
}

WaitEnd wait_for_answer(TypedAnswer& answer, int ms,
                        const std::function<bool(const TypedAnswer&)>& condition,
                        bool restart_on_change) {
    auto outcome = [&]() -> std::optional<WaitEnd> {
        // Overflow is tested first, so it wins even when the condition holds too.
        if (answer.overflowed()) return WaitEnd::Overflow;
        if (condition(answer)) return WaitEnd::Met;
        return std::nullopt;
    };
    // What was typed before the wait emits no further signal, so it is tested here.
    if (auto end = outcome()) return *end;

    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&answer, &TypedAnswer::changed, &loop, [&] {
        if (outcome())
            loop.quit();
        else if (restart_on_change)
            deadline.start(ms);
    });
    deadline.start(ms);
    loop.exec();
    // Tested once more, so an answer complete at the deadline still counts.
    return outcome().value_or(WaitEnd::Timeout);
}

}  // namespace quayline
