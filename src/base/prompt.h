#pragma once

#include <QString>
#include <optional>

namespace quayline {

enum class PromptIcon { None, Information, Question, Warning, Error };
enum class PromptButtons { Ok, YesNo };
enum class PromptAnswer { Ok, Yes, No };

// Everything that asks or tells the user goes through this interface, so that
// the flows can be driven headless and their exact texts checked.
// Texts keep the line breaks the caller gives ("\r\n" or "\r"); an
// implementation that shows them decides how to draw them.
class Prompt {
public:
    virtual ~Prompt() = default;

    virtual void beep() = 0;
    virtual PromptAnswer message(const QString& title, const QString& text, PromptIcon icon,
                                 PromptButtons buttons) = 0;
    // Filters use the "Description|pattern|Description|pattern" form; the first
    // filter is selected. An empty result means the user cancelled.
    virtual QString open_file_name(const QString& filter) = 0;
    virtual QString save_file_name(const QString& filter) = 0;
    // A save dialog with a title of its own and a file name filled in; a
    // prompt that shows no dialog answers as save_file_name.
    virtual QString save_file_name_as(const QString& filter, const QString& title,
                                      const QString& suggested_name) {
        (void)title;
        (void)suggested_name;
        return save_file_name(filter);
    }
    // std::nullopt when the user cancelled.
    virtual std::optional<QString> input_text(const QString& title, const QString& label,
                                              const QString& initial) = 0;

    // Shorthands for the common shapes.
    bool ask_yes_no(const QString& title, const QString& text,
                    PromptIcon icon = PromptIcon::Error) {
        return message(title, text, icon, PromptButtons::YesNo) == PromptAnswer::Yes;
    }
    void tell(const QString& title, const QString& text, PromptIcon icon = PromptIcon::Error) {
        message(title, text, icon, PromptButtons::Ok);
    }
};

}  // namespace quayline
