#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>

namespace quayline {

// The catalogue and cable files are in the Windows Western code page: Latin-1
// with printable characters (the euro sign, curly quotes, Œ, œ, Ÿ ...) in
// 0x80..0x9F. The five bytes that page leaves undefined read as the C1
// controls of the same number, so every byte survives a read and a write.
QString decode_windows_1252(QByteArrayView bytes);

// The bytes of `text`, or nothing when a character has no byte in the page;
// that character goes to `refused` when given.
std::optional<QByteArray> encode_windows_1252(QStringView text, QChar* refused = nullptr);

}  // namespace quayline
