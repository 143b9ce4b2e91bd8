#pragma once

#include <QByteArray>
#include <QString>

namespace quayline {

// A preview text as the text boxes show it: one character a byte, control
// characters (the pause mark among them) as their visible pictures, so that
// a caret position still counts bytes.
QString preview_display_text(const QByteArray& text);
QString preview_display_char(int code);

// A typed sample text as bytes in upper case; a character no byte can hold
// becomes "?".
QByteArray sample_from_answer(const QString& answer);

}  // namespace quayline
