#include "sheets/barcode_data.h"

#include <QDir>
#include <QStringView>
#include <QVarLengthArray>
#include <array>
#include <optional>

#include "core/config_image.h"
#include "platform/file_replace.h"
#include "sheets/barcode_picture.h"

namespace quayline {

namespace {

// The encoders work on views and write into a buffer: a sheet encodes
// hundreds of commands, several times each, and the texts in between need
// not be strings of their own.

int hex_digit_value(QChar c) {
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) return c.unicode() - '0';
    return c.unicode() - 'A' + 10;
}

// hex_byte_text of a value that is not negative, in a buffer of its own.
class HexByteText {
public:
    explicit HexByteText(int value) {
        int digits[8];
        int count = 0;
        for (unsigned v = static_cast<unsigned>(value); v != 0 || count < 2; v /= 16)
            digits[count++] = static_cast<int>(v % 16);
        text_[size_++] = u'H';
        text_[size_++] = u'\'';
        while (count > 0) text_[size_++] = u"0123456789ABCDEF"[digits[--count]];
    }
    QStringView view() const { return QStringView(text_, size_); }

private:
    char16_t text_[10];
    qsizetype size_ = 0;
};

bool valid_hex_byte_text(QStringView text) {
    if (text.size() != 4 || !text.startsWith(QLatin1String("H'"))) return false;
    for (int i = 2; i < 4; ++i) {
        const QChar c = text[i];
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        const bool letter = c >= QLatin1Char('A') && c <= QLatin1Char('F');
        if (!digit && !letter) return false;
    }
    return true;
}

// The data of one barcode while it is made: programming data is a few
// characters, kept without a string of its own until one is wanted.
using DataBuffer = QVarLengthArray<QChar, 16>;

QString to_string(const DataBuffer& data) { return QString(data.constData(), data.size()); }

// Appends the two nibble characters of a valid hex_byte_text.
void append_nibbles(DataBuffer& out, QStringView hex_text) {
    for (int i = 2; i < 4; ++i) out.append(QChar(0x30 + hex_digit_value(hex_text[i])));
}

// Appends the nibble characters of `value`'s hexadecimal digits, high first,
// at least two.
void append_value_nibbles(DataBuffer& out, unsigned value) {
    int digits[8];
    int count = 0;
    for (unsigned v = value; v != 0 || count < 2; v /= 16)
        digits[count++] = static_cast<int>(v % 16);
    while (count > 0) out.append(QChar(0x30 + digits[--count]));
}

// The leading decimal digits of `text` from `pos` as a number (0 when none);
// a run too long for a byte value reads as a large number all the same.
int leading_decimal(QStringView text, int pos) {
    long long n = 0;
    for (int i = pos; i < text.size() && text[i].isDigit() && text[i].unicode() < 128; ++i)
        n = std::min<long long>(n * 10 + (text[i].unicode() - '0'), 1'000'000);
    return static_cast<int>(n);
}

Failure refused(const char* message) {
    return failure(QString::fromLatin1(message), Failure::Kind::BadInput);
}

Status write_system_function(DataBuffer& out, QStringView address) {
    if (!valid_hex_byte_text(address)) return refused("Incorrect System Function !");
    // The nibble text read as a decimal number: ":" to "?" end the number.
    const QChar nibbles[2] = {QChar(0x30 + hex_digit_value(address[2])),
                              QChar(0x30 + hex_digit_value(address[3]))};
    const int number = leading_decimal(QStringView(nibbles, 2), 0);
    out.append(QLatin1Char('0'));
    if (number >= 10) out.append(QChar(u'0' + number / 10));
    out.append(QChar(u'0' + number % 10));
    return {};
}

Status write_bit_change(DataBuffer& out, QStringView address, QStringView and_mask,
                        QStringView or_mask) {
    if (!valid_hex_byte_text(address)) return refused("Incorrect address !");
    if (!valid_hex_byte_text(and_mask)) return refused("Incorrect AND byte !");
    if (!valid_hex_byte_text(or_mask)) return refused("Incorrect OR byte !");
    out.append(QLatin1Char('1'));
    for (const QStringView byte : {address, and_mask, or_mask}) append_nibbles(out, byte);
    return {};
}

Status write_byte_write(DataBuffer& out, QStringView address, std::int16_t count,
                        QStringView data) {
    if (!valid_hex_byte_text(address)) return refused("Incorrect address !");
    if (count < 1 || count > 9) return refused("Incorrect Number of Data !");
    out.append(QLatin1Char('4'));
    append_nibbles(out, address);
    out.append(QChar(u'0' + count));
    for (QChar c : data) append_value_nibbles(out, c.unicode());
    return {};
}

// What an encoder wrote, as a barcode's data.
BarcodeData as_barcode_data(const Status& written, const DataBuffer& data) {
    if (!written) return written.failure();
    return to_string(data);
}

// The fields of a command after its kind: split at the first `fields`
// commas; the rest, up to the first "|", is the caption. Views into the
// command, which outlives them.
constexpr int kMostFields = 3;
struct Fields {
    std::array<QStringView, kMostFields> values;
    QStringView caption;
};
Fields split_command(const QString& command, int fields) {
    Fields f;
    const QStringView text(command);
    qsizetype pos = 2;
    for (int i = 0; i < fields; ++i) {
        qsizetype comma = text.indexOf(QLatin1Char(','), pos);
        if (comma < 0) comma = text.size();
        // A command shorter than its kind and comma has no text there.
        f.values[static_cast<std::size_t>(i)] =
            pos < text.size() ? text.sliced(pos, comma - pos) : QStringView();
        pos = comma + 1;
    }
    const qsizetype bar = text.indexOf(QLatin1Char('|'), pos);
    f.caption = text.mid(pos, bar < 0 ? -1 : bar - pos);
    return f;
}

// The number of fields before the caption of a command of that kind; none
// for a kind that is no programming command.
std::optional<int> command_fields(QChar kind) {
    if (kind == QLatin1Char('0') || kind == QLatin1Char('A')) return 1;
    if (kind == QLatin1Char('1') || kind == QLatin1Char('4')) return 3;
    return std::nullopt;
}

QChar command_kind(const QString& command) { return command.isEmpty() ? QChar() : command[0]; }

// The title of the message box that refuses a command of a known kind.
QString command_title(QChar kind) {
    if (kind == QLatin1Char('0')) return QStringLiteral("Type 0");
    if (kind == QLatin1Char('1')) return QStringLiteral("Type 1");
    if (kind == QLatin1Char('4')) return QStringLiteral("Type 4");
    return {};
}

// Writes the barcode data of a command of a known kind, from its fields: the
// numbers as hexadecimal byte texts through the kind's encoder.
Status write_command_data(DataBuffer& out, QChar kind, const Fields& f) {
    const auto byte_text = [&](int field) {
        return HexByteText(leading_decimal(f.values[static_cast<std::size_t>(field)], 0));
    };
    if (kind == QLatin1Char('0')) return write_system_function(out, byte_text(0).view());
    if (kind == QLatin1Char('1'))
        return write_bit_change(out, byte_text(0).view(), byte_text(1).view(), byte_text(2).view());
    if (kind == QLatin1Char('4')) {
        // The count field is not read: one byte, the value as one character.
        const auto value = static_cast<char16_t>(std::min(leading_decimal(f.values[1], 0), 0xFFFF));
        return write_byte_write(out, byte_text(0).view(), 1, QStringView(&value, 1));
    }
    out.append(f.values[0].data(), f.values[0].size());  // raw data
    return {};
}

// Writes the data command_symbol encodes, or says why it has none.
Status write_symbol_data(DataBuffer& out, const QString& command) {
    const QChar kind = command_kind(command);
    const std::optional<int> fields = command_fields(kind);
    if (!fields)
        return failure(QStringLiteral("not a programming command"), Failure::Kind::BadInput);
    if (Status written = write_command_data(out, kind, split_command(command, *fields)); !written)
        return written;
    if (!is_code128_encodable(QStringView(out.constData(), out.size())))
        return failure(QStringLiteral("the data holds a character outside code set B"),
                       Failure::Kind::BadInput);
    return {};
}

}  // namespace

QString hex_byte_text(int value) {
    if (value < 0) return QStringLiteral("H'") + hex2(value);
    return HexByteText(value).view().toString();
}

bool is_valid_hex_byte_text(const QString& text) { return valid_hex_byte_text(text); }

BarcodeData encode_system_function(const QString& address) {
    DataBuffer data;
    const Status written = write_system_function(data, address);
    return as_barcode_data(written, data);
}

BarcodeData encode_bit_change(const QString& address, const QString& and_mask,
                              const QString& or_mask) {
    DataBuffer data;
    const Status written = write_bit_change(data, address, and_mask, or_mask);
    return as_barcode_data(written, data);
}

BarcodeData encode_byte_write(const QString& address, std::int16_t count, const QString& data) {
    DataBuffer out;
    const Status written = write_byte_write(out, address, count, data);
    return as_barcode_data(written, out);
}

QString command_caption(const QString& command) {
    const std::optional<int> fields = command_fields(command_kind(command));
    return fields ? split_command(command, *fields).caption.toString() : QString();
}

CommandBarcode command_barcode(const QString& command) {
    const QChar kind = command_kind(command);
    const std::optional<int> fields = command_fields(kind);
    if (!fields) return {};
    const Fields f = split_command(command, *fields);
    DataBuffer data;
    const Status written = write_command_data(data, kind, f);
    return {true, f.caption.toString(), as_barcode_data(written, data), command_title(kind)};
}

Result<Code128Symbol> command_symbol(const QString& command) {
    DataBuffer data;
    if (Status written = write_symbol_data(data, command); !written) return written.failure();
    return *encode_code128(to_string(data));
}

std::optional<int> command_symbol_length(const QString& command) {
    DataBuffer data;
    if (!write_symbol_data(data, command)) return std::nullopt;
    return static_cast<int>(data.size());
}

RenderedCommand render_command(const QString& command, const QString& folder) {
    const CommandBarcode c = command_barcode(command);
    if (!c.known_kind) return {};
    if (!c.barcode)
        return {c.caption, c.barcode.failure(), CommandRefusal{c.title, c.barcode.reason()}};
    Result<QByteArray> picture =
        code128_bitmap(*c.barcode, kProgrammingModuleWidth, kProgrammingBarHeight);
    // The page shows the picture drawn here; the file is only a scratch copy
    // of the last command, so a disk that refuses it blanks nothing on the
    // sheet (the page's own files are checked when they are written).
    if (picture)
        static_cast<void>(replace_file_contents(QDir(folder).filePath(kBarcodeFileName), *picture));
    return {c.caption, std::move(picture), std::nullopt};
}

}  // namespace quayline
