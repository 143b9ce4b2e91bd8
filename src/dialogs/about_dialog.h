#pragma once

#include <QDialog>

namespace quayline {

// "About ...": the program's name and version, and the cable it needs.
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    // `icon_path`: the 32 x 32 program picture; left empty when missing.
    explicit AboutDialog(const QString& icon_path, QWidget* parent = nullptr);
};

// "Version 0.1.0", from the build.
QString program_version_text();

}  // namespace quayline
