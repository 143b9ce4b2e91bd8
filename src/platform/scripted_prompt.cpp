/*
 * Answers prompts from a queue and logs each call as an event. The event is recorded before an
 * answer is looked for, so a question with no scripted answer still appears in the log. Such a
 * question is also listed as unanswered and treated as cancelled or as No.
 */
#include "platform/scripted_prompt.h"

namespace quayline {

QString ScriptedPrompt::next_answer(const QString& what) {
    if (answers_.empty()) {
        unanswered_ << what;
        return QString();
    }
    QString answer = answers_.front();
    answers_.pop_front();
    return answer;
}

void ScriptedPrompt::beep() { events_.push_back({Kind::Beep, {}, {}, PromptIcon::None, {}}); }

PromptAnswer ScriptedPrompt::message(const QString& title, const QString& text, PromptIcon icon,
                                     PromptButtons buttons) {
    events_.push_back({Kind::Message, title, text, icon, buttons});
    // An Ok box takes nothing from the script, so only Yes/No boxes need an answer queued.
    if (buttons == PromptButtons::Ok) return PromptAnswer::Ok;
    return next_answer(title + QStringLiteral(": ") + text) == QStringLiteral("yes")
               ? PromptAnswer::Yes
               : PromptAnswer::No;
}

QString ScriptedPrompt::open_file_name(const QString& filter) {
    events_.push_back({Kind::OpenFile, {}, filter, PromptIcon::None, {}});
    return next_answer(QStringLiteral("open dialog ") + filter);
}

QString ScriptedPrompt::save_file_name(const QString& filter) {
    events_.push_back({Kind::SaveFile, {}, filter, PromptIcon::None, {}});
    return next_answer(QStringLiteral("save dialog ") + filter);
}

std::optional<QString> ScriptedPrompt::input_text(const QString& title, const QString& label,
                                                  const QString& /*initial*/) {
    events_.push_back({Kind::Input, title, label, PromptIcon::None, {}});
    // Tested before next_answer() so that the missing answer is listed under "input " and the
    // title.
    if (answers_.empty()) {
        unanswered_ << QStringLiteral("input ") + title;
        return std::nullopt;
    }
    QString answer = next_answer(title);
    // A null string, as answer_cancel() queues, means cancel; an empty but non-null one is
    // returned as typed text.
    if (answer.isNull()) return std::nullopt;
    return answer;
}

std::vector<ScriptedPrompt::Event> ScriptedPrompt::messages() const {
    std::vector<Event> out;
    for (const auto& e : events_)
        if (e.kind == Kind::Message) out.push_back(e);
    return out;
}

int ScriptedPrompt::beeps() const {
    int n = 0;
    for (const auto& e : events_) n += e.kind == Kind::Beep;
    return n;
}

}  // namespace quayline
