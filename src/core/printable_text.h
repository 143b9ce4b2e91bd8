#pragma once

#include <QByteArray>
#include <QString>

namespace quayline {

// Bytes from a file or a line as they may be shown in a message or printed on
// a terminal: printable ASCII as it is, anything else as \xHH, cut with "..."
// where what is shown would pass `limit` characters, so a control character
// never reaches the screen and one bad line never makes a huge message.
QString printable_excerpt(const QByteArray& bytes, int limit = 80);

}  // namespace quayline
