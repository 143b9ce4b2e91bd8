#pragma once

#include "base/prompt.h"

namespace quayline::test {

// Shows nothing and gives every message one answer, counting them: for the
// programs that run the flows unattended, benchmarks and fuzzers, where a
// message can only mean that a run failed.
class QuietPrompt : public Prompt {
public:
    explicit QuietPrompt(PromptAnswer answer = PromptAnswer::Ok) : answer_(answer) {}
    void beep() override {}
    PromptAnswer message(const QString&, const QString&, PromptIcon, PromptButtons) override {
        ++told;
        return answer_;
    }
    QString open_file_name(const QString&) override { return {}; }
    QString save_file_name(const QString&) override { return {}; }
    std::optional<QString> input_text(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }

    int told = 0;

private:
    PromptAnswer answer_;
};

}  // namespace quayline::test
