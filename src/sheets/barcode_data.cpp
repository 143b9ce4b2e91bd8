#include "sheets/barcode_data.h"

#include <QDir>

#include "core/config_image.h"
#include "platform/file_replace.h"
#include "sheets/barcode_picture.h"

namespace quayline {

namespace {

int hex_digit_value(QChar c) {
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) return c.unicode() - '0';
    return c.unicode() - 'A' + 10;
}

// The two nibble characters of a valid hex_byte_text.
QString nibbles(const QString& hex_text) {
    QString out;
    for (int i = 2; i < 4; ++i) out += QChar(0x30 + hex_digit_value(hex_text[i]));
    return out;
}

// The leading decimal digits of `text` from `pos` as a number (0 when none);
// a run too long for a byte value reads as a large number all the same.
int leading_decimal(const QString& text, int pos) {
    long long n = 0;
    for (int i = pos; i < text.size() && text[i].isDigit() && text[i].unicode() < 128; ++i)
        n = std::min<long long>(n * 10 + (text[i].unicode() - '0'), 1'000'000);
    return static_cast<int>(n);
}

// The fields of a command after its kind: split at the first `fields`
// commas; the rest, up to the first "|", is the caption.
struct Fields {
    QStringList values;
    QString caption;
};
Fields split_command(const QString& command, int fields) {
    Fields f;
    int pos = 2;
    for (int i = 0; i < fields; ++i) {
        int comma = command.indexOf(QLatin1Char(','), pos);
        if (comma < 0) comma = command.size();
        f.values << command.mid(pos, comma - pos);
        pos = comma + 1;
    }
    const int bar = command.indexOf(QLatin1Char('|'), pos);
    f.caption = command.mid(pos, bar < 0 ? -1 : bar - pos);
    return f;
}

Failure refused(const char* message) {
    return failure(QString::fromLatin1(message), Failure::Kind::BadInput);
}

}  // namespace

QString hex_byte_text(int value) { return QStringLiteral("H'") + hex2(value); }

bool is_valid_hex_byte_text(const QString& text) {
    if (text.size() != 4 || !text.startsWith(QLatin1String("H'"))) return false;
    for (int i = 2; i < 4; ++i) {
        const QChar c = text[i];
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        const bool letter = c >= QLatin1Char('A') && c <= QLatin1Char('F');
        if (!digit && !letter) return false;
    }
    return true;
}

BarcodeData encode_system_function(const QString& address) {
    if (!is_valid_hex_byte_text(address)) return refused("Incorrect System Function !");
    // The nibble text read as a decimal number: ":" to "?" end the number.
    return QStringLiteral("0") + QString::number(leading_decimal(nibbles(address), 0));
}

BarcodeData encode_bit_change(const QString& address, const QString& and_mask,
                              const QString& or_mask) {
    if (!is_valid_hex_byte_text(address)) return refused("Incorrect address !");
    if (!is_valid_hex_byte_text(and_mask)) return refused("Incorrect AND byte !");
    if (!is_valid_hex_byte_text(or_mask)) return refused("Incorrect OR byte !");
    return QStringLiteral("1") + nibbles(address) + nibbles(and_mask) + nibbles(or_mask);
}

BarcodeData encode_byte_write(const QString& address, std::int16_t count, const QString& data) {
    if (!is_valid_hex_byte_text(address)) return refused("Incorrect address !");
    if (count < 1 || count > 9) return refused("Incorrect Number of Data !");
    QString out = QStringLiteral("4") + nibbles(address) + QString::number(count);
    for (QChar c : data) {
        const QString hex =
            QString::number(c.unicode(), 16).toUpper().rightJustified(2, QLatin1Char('0'));
        for (QChar d : hex) out += QChar(0x30 + hex_digit_value(d));
    }
    return out;
}

CommandBarcode command_barcode(const QString& command) {
    CommandBarcode c;
    const QChar kind = command.isEmpty() ? QChar() : command[0];
    if (kind == QLatin1Char('0')) {
        const Fields f = split_command(command, 1);
        c = {true, f.caption,
             encode_system_function(hex_byte_text(leading_decimal(f.values[0], 0))),
             QStringLiteral("Type 0")};
    } else if (kind == QLatin1Char('1')) {
        const Fields f = split_command(command, 3);
        c = {true, f.caption,
             encode_bit_change(hex_byte_text(leading_decimal(f.values[0], 0)),
                               hex_byte_text(leading_decimal(f.values[1], 0)),
                               hex_byte_text(leading_decimal(f.values[2], 0))),
             QStringLiteral("Type 1")};
    } else if (kind == QLatin1Char('4')) {
        const Fields f = split_command(command, 3);  // the count field is not read
        c = {true, f.caption,
             encode_byte_write(hex_byte_text(leading_decimal(f.values[0], 0)), 1,
                               QString(QChar(static_cast<char16_t>(
                                   std::min(leading_decimal(f.values[1], 0), 0xFFFF))))),
             QStringLiteral("Type 4")};
    } else if (kind == QLatin1Char('A')) {
        const Fields f = split_command(command, 1);
        c = {true, f.caption, f.values[0], {}};
    }
    return c;
}

Result<Code128Symbol> command_symbol(const QString& command) {
    const CommandBarcode c = command_barcode(command);
    if (!c.known_kind)
        return failure(QStringLiteral("not a programming command"), Failure::Kind::BadInput);
    if (!c.barcode) return c.barcode.failure();
    auto symbol = encode_code128(*c.barcode);
    if (!symbol)
        return failure(QStringLiteral("the data holds a character outside code set B"),
                       Failure::Kind::BadInput);
    return std::move(*symbol);
}

RenderedCommand render_command(const QString& command, const QString& folder, Prompt& prompt) {
    const CommandBarcode c = command_barcode(command);
    if (!c.known_kind) return {};
    if (!c.barcode) {
        prompt.message(c.title, c.barcode.reason(), PromptIcon::None, PromptButtons::Ok);
        return {c.caption};
    }
    Result<QByteArray> picture =
        code128_bitmap(*c.barcode, kProgrammingModuleWidth, kProgrammingBarHeight);
    // The page shows the picture drawn here; the file is only a scratch copy
    // of the last command, so a disk that refuses it blanks nothing on the
    // sheet (the page's own files are checked when they are written).
    if (picture)
        static_cast<void>(replace_file_contents(QDir(folder).filePath(kBarcodeFileName), *picture));
    return {c.caption, std::move(picture)};
}

}  // namespace quayline
