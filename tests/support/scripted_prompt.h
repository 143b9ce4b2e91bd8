#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

#include "base/prompt.h"

namespace quayline {

// A prompt for tests: answers come from a script, and every beep, box and
// dialog is recorded with its exact texts so that a test can read them back.
// Each scripted answer has a type; an answer of the wrong type for what is
// asked (a Yes given to a file dialog) fails the test instead of passing as
// something else.
class ScriptedPrompt : public Prompt {
public:
    enum class Kind { Beep, Message, OpenFile, SaveFile, Input };
    struct Event {
        Kind kind;
        QString title;  // message and input box title
        QString text;   // message text, input label, file filter
        PromptIcon icon = PromptIcon::None;
        PromptButtons buttons = PromptButtons::Ok;
    };

    // Script the next answers, in the order they will be asked.
    void answer_yes() { answers_.push_back({Answer::Type::YesNo, true, {}}); }
    void answer_no() { answers_.push_back({Answer::Type::YesNo, false, {}}); }
    // A file dialog's choice; an empty path cancels it.
    void answer_file(const QString& path) { answers_.push_back({Answer::Type::File, false, path}); }
    void answer_input(const QString& text) {
        answers_.push_back({Answer::Type::Input, false, text});
    }
    // Cancels the next file dialog or input box.
    void answer_cancel() { answers_.push_back({Answer::Type::Cancel, false, {}}); }

    void beep() override;
    PromptAnswer message(const QString& title, const QString& text, PromptIcon icon,
                         PromptButtons buttons) override;
    QString open_file_name(const QString& filter) override;
    QString save_file_name(const QString& filter) override;
    // Recorded as a save dialog whose title is `title` and whose text is the
    // filter, followed by "|" and the suggested name.
    QString save_file_name_as(const QString& filter, const QString& title,
                              const QString& suggested_name) override;
    std::optional<QString> input_text(const QString& title, const QString& label,
                                      const QString& initial) override;

    const std::vector<Event>& events() const { return events_; }
    std::vector<Event> messages() const;  // message boxes only, in order
    int beeps() const;
    // Questions or dialogs that found no scripted answer; a test expects none.
    const QStringList& unanswered() const { return unanswered_; }
    bool script_used_up() const { return answers_.empty(); }
    void clear() { events_.clear(); }

private:
    struct Answer {
        enum class Type { YesNo, File, Input, Cancel };
        Type type;
        bool yes;
        std::optional<QString> text;
    };
    // The next answer if it is one of `accepted`; std::nullopt when the script
    // has run out (recorded) or holds another type (a test failure).
    std::optional<Answer> next_answer(const QString& what,
                                      std::initializer_list<Answer::Type> accepted);

    std::deque<Answer> answers_;
    std::vector<Event> events_;
    QStringList unanswered_;
};

}  // namespace quayline
