/*
 * Plays the user's part in a test from a queue of prepared answers. Each prompt is first added to
 * the event log; if it needs a reply, it then takes the front of the queue through one shared
 * helper, which checks the type. Answers must therefore be queued before the code under test asks,
 * and in the same order. When no fitting answer comes back, the caller gets the same result as a
 * refusal or a cancel.
 */
#include "support/scripted_prompt.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace quayline {

std::optional<ScriptedPrompt::Answer> ScriptedPrompt::next_answer(
    const QString& what, std::initializer_list<Answer::Type> accepted) {
    if (answers_.empty()) {
        unanswered_ << what;
        return std::nullopt;
    }
    Answer answer = answers_.front();
    answers_.pop_front();
    // The answer has already left the queue, so a misfit is used up and the next question gets the
    // entry after it.
    if (std::find(accepted.begin(), accepted.end(), answer.type) == accepted.end()) {
        ADD_FAILURE() << "the scripted answer does not fit what was asked: " << what.toStdString();
        unanswered_ << what;
        return std::nullopt;
    }
    return answer;
}

void ScriptedPrompt::beep() { events_.push_back({Kind::Beep, {}, {}, PromptIcon::None, {}}); }

PromptAnswer ScriptedPrompt::message(const QString& title, const QString& text, PromptIcon icon,
                                     PromptButtons buttons) {
    events_.push_back({Kind::Message, title, text, icon, buttons});
    // An Ok-only box takes nothing from the script: with one Yes queued, an Ok box followed by a
    // question leaves the Yes for the question.
    if (buttons == PromptButtons::Ok) return PromptAnswer::Ok;
    const auto answer = next_answer(title + QStringLiteral(": ") + text, {Answer::Type::YesNo});
    return answer && answer->yes ? PromptAnswer::Yes : PromptAnswer::No;
}

QString ScriptedPrompt::open_file_name(const QString& filter) {
    events_.push_back({Kind::OpenFile, {}, filter, PromptIcon::None, {}});
    const auto answer = next_answer(QStringLiteral("open dialog ") + filter,
                                    {Answer::Type::File, Answer::Type::Cancel});
    // A cancel carries no text, so it ends as the same empty string as a file answer with an empty
    // path.
    return answer && answer->text ? *answer->text : QString();
}

QString ScriptedPrompt::save_file_name(const QString& filter) {
    events_.push_back({Kind::SaveFile, {}, filter, PromptIcon::None, {}});
    const auto answer = next_answer(QStringLiteral("save dialog ") + filter,
                                    {Answer::Type::File, Answer::Type::Cancel});
    return answer && answer->text ? *answer->text : QString();
}

QString ScriptedPrompt::save_file_name_as(const QString& filter, const QString& title,
                                          const QString& suggested_name) {
    events_.push_back(
        {Kind::SaveFile, title, filter + QLatin1Char('|') + suggested_name, PromptIcon::None, {}});
    const auto answer = next_answer(QStringLiteral("save dialog ") + title,
                                    {Answer::Type::File, Answer::Type::Cancel});
    return answer && answer->text ? *answer->text : QString();
}

std::optional<QString> ScriptedPrompt::input_text(const QString& title, const QString& label,
                                                  const QString& /*initial*/) {
    events_.push_back({Kind::Input, title, label, PromptIcon::None, {}});
    const auto answer =
        next_answer(QStringLiteral("input ") + title, {Answer::Type::Input, Answer::Type::Cancel});
    // Unlike in the file dialogs, empty text typed here is still an answer, distinct from a
    // cancel.
    if (!answer || answer->type == Answer::Type::Cancel) return std::nullopt;
    return answer->text;
}

// Returns copies, so the result outlives a later clear().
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
