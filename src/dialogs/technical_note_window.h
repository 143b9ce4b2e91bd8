#pragma once

#include <QDialog>
#include <QStringList>

namespace quayline {

// "Technical Note 01" / "02": the interface board with its marks and the steps
// that adapt it for the terminals whose catalogue notes name the note.
class TechnicalNoteWindow : public QDialog {
    Q_OBJECT
public:
    // `note` is 1 or 2; `picture_path` the board picture (left empty when missing).
    TechnicalNoteWindow(int note, const QString& picture_path, QWidget* parent = nullptr);
};

QStringList technical_note_steps(int note);

}  // namespace quayline
