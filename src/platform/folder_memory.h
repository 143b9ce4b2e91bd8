#pragma once

#include <QString>

namespace quayline {

// The program's own settings file: $QUAYLINE_SETTINGS when set (a demo run
// keeps the user's settings untouched that way), else "Quayline.ini" in the
// program folder.
QString program_settings_path();

// The folder the user last chose a file in, kept in the settings file
// between runs, so file dialogs open where the user works.
class FolderMemory {
public:
    explicit FolderMemory(QString settings_path);

    // The remembered folder while it still exists; empty otherwise.
    QString folder() const;
    // Remembers the folder of `file_path`; an empty path (a cancelled dialog)
    // changes nothing.
    void remember_file(const QString& file_path);

private:
    QString settings_path_;
};

}  // namespace quayline
