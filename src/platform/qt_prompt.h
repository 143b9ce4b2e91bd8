#pragma once

#include <QPointer>
#include <QWidget>

#include "base/prompt.h"
#include "platform/folder_memory.h"

class QMessageBox;

namespace quayline {

// Shows real message boxes and file dialogs, parented to the active window.
// File dialogs open in the folder the user last chose a file in.
class QtPrompt : public Prompt {
public:
    explicit QtPrompt(FolderMemory& folders) : folders_(folders) {}

    void beep() override;
    PromptAnswer message(const QString& title, const QString& text, PromptIcon icon,
                         PromptButtons buttons) override;
    QString open_file_name(const QString& filter) override;
    QString save_file_name(const QString& filter) override;
    QString save_file_name_as(const QString& filter, const QString& title,
                              const QString& suggested_name) override;
    std::optional<QString> input_text(const QString& title, const QString& label,
                                      const QString& initial) override;

private:
    FolderMemory& folders_;
};

// "Description|pattern|..." into Qt's "Description (pattern);;..." form.
QString qt_file_filter(const QString& filter);
// CR LF and lone CR become the line feeds a label draws.
QString display_text(const QString& text);
// Widens a message box so that its title bar shows the whole title, as the
// desktop's own message boxes do; a short question under a long title would
// otherwise get a box too narrow for it ("Search...minal'").
void make_room_for_title(QMessageBox& box);

}  // namespace quayline
