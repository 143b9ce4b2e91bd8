#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "base/result.h"
#include "sheets/code128.h"

namespace quayline {

// "H'" and two upper-case hexadecimal digits; a number above 255 gives more
// digits, which the encoders reject.
QString hex_byte_text(int value);
bool is_valid_hex_byte_text(const QString& text);

// The barcode data of one command, or the message that refuses it.
using BarcodeData = Result<QString>;

// The kind encoders. Bytes become nibble characters: each hexadecimal digit,
// high first, as the character 0x30 + digit ("0".."9", ":".."?").
BarcodeData encode_system_function(const QString& address);
BarcodeData encode_bit_change(const QString& address, const QString& and_mask,
                              const QString& or_mask);
BarcodeData encode_byte_write(const QString& address, std::int16_t count, const QString& data);

// What a command becomes: the data to draw and the caption under it.
struct CommandBarcode {
    bool known_kind = false;  // 0, 1, 4 or A
    QString caption;
    BarcodeData barcode = QString();
    QString title;  // of the message box for a refused command: "Type 0", "Type 1", "Type 4"
};
CommandBarcode command_barcode(const QString& command);
// Its caption alone, as command_barcode gives it, without encoding its data.
QString command_caption(const QString& command);

// The symbol of a command's barcode, or why it has none: a command of an
// unknown kind, one the encoders refuse, data outside code set B.
Result<Code128Symbol> command_symbol(const QString& command);
// The number of data characters of that symbol, without drawing it; none
// when command_symbol gives none.
std::optional<int> command_symbol_length(const QString& command);

// The message that refuses a command its barcode, for the user: the
// encoder's words under the title of the command's kind ("Type 1").
struct CommandRefusal {
    QString title;
    QString text;
};

// Draws a command as kBarcodeFileName in `folder` and returns its caption
// with the picture's bytes. A refused command draws nothing and returns what
// is to be told; a command of an unknown kind gives no caption, no picture
// and nothing to tell.
struct RenderedCommand {
    QString caption;
    Result<QByteArray> picture = failure(QStringLiteral("nothing drawn"));
    std::optional<CommandRefusal> refusal;
};
RenderedCommand render_command(const QString& command, const QString& folder);

}  // namespace quayline
