#pragma once

#include <QObject>
#include <QString>
#include <functional>

namespace quayline {

// What the base types into the answer box `answer_box`. A CR is not entered
// but marks the end of a line, after which nothing more is taken; an LF is
// dropped, other control characters are ignored. The answer keeps at most `capacity` characters:
// one more and it has overflowed, so a base that never stops typing cannot grow it.
class TypedAnswer : public QObject {
    Q_OBJECT
public:
    void type(QChar c);
    void type(const QString& text) {
        for (QChar c : text) type(c);
    }
    // Empties the answer for the next one, which may hold `capacity` characters.
    void clear(int capacity);

    const QString& text() const { return text_; }
    bool line_ended() const { return line_ended_; }
    bool overflowed() const { return overflowed_; }

signals:
    void changed();

private:
    QString text_;
    int capacity_ = 0;
    bool line_ended_ = false;
    bool overflowed_ = false;
};

// How a wait for an answer ended.
enum class WaitEnd { Met, Timeout, Overflow };

// Runs the event loop until `condition` holds for the answer, `ms` pass or
// the answer overflows. The loop wakes on typed characters and on the
// deadline only. With `restart_on_change`, every new character starts the
// `ms` again (a wait for silence).
WaitEnd wait_for_answer(TypedAnswer& answer, int ms,
                        const std::function<bool(const TypedAnswer&)>& condition,
                        bool restart_on_change = false);

}  // namespace quayline
