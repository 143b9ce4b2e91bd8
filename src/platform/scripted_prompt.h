#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

#include "platform/prompt.h"

namespace quayline {

// A prompt for tests: answers come from a script, and every beep, box and
// dialog is recorded with its exact texts so that a test can read them back.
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
    void answer_yes() { answers_.push_back(QStringLiteral("yes")); }
    void answer_no() { answers_.push_back(QStringLiteral("no")); }
    void answer_file(const QString& path) { answers_.push_back(path); }  // empty = cancel
    void answer_input(const QString& text) { answers_.push_back(text); }
    void answer_cancel() { answers_.push_back(QString()); }

    void beep() override;
    PromptAnswer message(const QString& title, const QString& text, PromptIcon icon,
                         PromptButtons buttons) override;
    QString open_file_name(const QString& filter) override;
    QString save_file_name(const QString& filter) override;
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
    QString next_answer(const QString& what);

    std::deque<QString> answers_;
    std::vector<Event> events_;
    QStringList unanswered_;
};

}  // namespace quayline
