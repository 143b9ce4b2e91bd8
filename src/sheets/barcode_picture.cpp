#include "sheets/barcode_picture.h"

#include <QFile>
#include <cstring>

#include "platform/file_replace.h"

namespace quayline {

namespace {

void append_le(QByteArray& out, quint32 v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// One bit a pixel, two palette entries: 0 black, 1 white.
constexpr quint32 kBmpHeaders = 14 + 40 + 2 * 4;

// Rows of whole 32-bit words, leftmost pixel in the high bit.
int bmp_row_bytes(int width) { return (width + 31) / 32 * 4; }

// The headers and palette of a bitmap of width x height, and room for its rows.
QByteArray bmp_frame(int width, int height) {
    const quint32 pixel_bytes = static_cast<quint32>(bmp_row_bytes(width)) * height;
    QByteArray out;
    out.reserve(static_cast<int>(kBmpHeaders + pixel_bytes));
    out.append("BM", 2);
    append_le(out, kBmpHeaders + pixel_bytes, 4);
    append_le(out, 0, 4);
    append_le(out, kBmpHeaders, 4);
    append_le(out, 40, 4);  // BITMAPINFOHEADER
    append_le(out, static_cast<quint32>(width), 4);
    append_le(out, static_cast<quint32>(height), 4);
    append_le(out, 1, 2);  // planes
    append_le(out, 1, 2);  // bits per pixel
    append_le(out, 0, 4);  // no compression
    append_le(out, pixel_bytes, 4);
    append_le(out, 3780, 4);  // 96 dpi
    append_le(out, 3780, 4);
    append_le(out, 2, 4);  // colours in the palette
    append_le(out, 2, 4);
    append_le(out, 0x000000, 4);  // black
    append_le(out, 0xFFFFFF, 4);  // white
    out.resize(static_cast<int>(kBmpHeaders + pixel_bytes));
    return out;
}

// Picture row y; the file holds the rows bottom-up.
char* bmp_row(QByteArray& bmp, int height, int y) {
    const int row_bytes = (bmp.size() - static_cast<int>(kBmpHeaders)) / height;
    return bmp.data() + kBmpHeaders + static_cast<std::ptrdiff_t>(height - 1 - y) * row_bytes;
}

// A white row: the bits of the pixels set, the padding clear.
void white_row(char* row, int width) {
    std::memset(row, 0, static_cast<std::size_t>(bmp_row_bytes(width)));
    std::memset(row, 0xFF, static_cast<std::size_t>(width / 8));
    if (width % 8 != 0) row[width / 8] = static_cast<char>(0xFF << (8 - width % 8));
}

void black_pixel(char* row, int x) {
    row[x / 8] = static_cast<char>(row[x / 8] & ~(0x80 >> (x % 8)));
}

}  // namespace

MonoPicture draw_code128(const Code128Symbol& symbol, int module_width, int bar_height) {
    const int data_chars = static_cast<int>(symbol.values.size()) - 2;
    MonoPicture picture(code128_picture_width(data_chars, module_width),
                        code128_picture_height(bar_height));
    const int last_row = picture.height - 2;

    int x = module_width;
    for (std::size_t i = 0; i < symbol.widths.size(); ++i) {
        const int pixels = symbol.widths[i] * module_width;
        if (i % 2 == 0) {  // bars stand at even positions
            for (int line = 0; line < pixels; ++line, ++x)
                for (int y = 1; y <= last_row; ++y) picture.set(x, y);
        } else {
            x += pixels;
        }
    }
    return picture;
}

MonoPicture blank_picture(int width, int height) { return MonoPicture(width, height); }

QByteArray bmp_bytes(const MonoPicture& picture) {
    QByteArray out = bmp_frame(picture.width, picture.height);
    for (int y = 0; y < picture.height; ++y) {
        char* row = bmp_row(out, picture.height, y);
        white_row(row, picture.width);
        for (int x = 0; x < picture.width; ++x)
            if (picture.at(x, y)) black_pixel(row, x);
    }
    return out;
}

QByteArray code128_bmp_bytes(const Code128Symbol& symbol, int module_width, int bar_height) {
    // Every bar row of the picture is the same: draw one, copy it.
    const int data_chars = static_cast<int>(symbol.values.size()) - 2;
    const int width = code128_picture_width(data_chars, module_width);
    const int height = code128_picture_height(bar_height);
    const auto row_bytes = static_cast<std::size_t>(bmp_row_bytes(width));
    QByteArray out = bmp_frame(width, height);

    char* white = bmp_row(out, height, 0);
    white_row(white, width);
    std::memcpy(bmp_row(out, height, height - 1), white, row_bytes);
    char* bars = bmp_row(out, height, 1);
    std::memcpy(bars, white, row_bytes);
    int x = module_width;
    for (std::size_t i = 0; i < symbol.widths.size(); ++i) {
        const int pixels = symbol.widths[i] * module_width;
        if (i % 2 == 0)
            for (int p = 0; p < pixels; ++p) black_pixel(bars, x + p);
        x += pixels;
    }
    for (int y = 2; y <= height - 2; ++y) std::memcpy(bmp_row(out, height, y), bars, row_bytes);
    return out;
}

const QByteArray& blank_picture_bmp() {
    static const QByteArray blank =
        bmp_bytes(blank_picture(kBlankPictureWidth, kProgrammingPictureHeight));
    return blank;
}

Result<QByteArray> code128_bitmap(const QString& text, int module_width, int bar_height) {
    using Kind = Failure::Kind;
    if (text.isEmpty()) return failure(QStringLiteral("empty text"), Kind::BadInput);
    if (module_width < 1 || bar_height < 1)
        return failure(QStringLiteral("module width and bar height must be positive"),
                       Kind::BadInput);
    const auto symbol = encode_code128(text);
    if (!symbol)
        return failure(QStringLiteral("the text holds a character outside code set B"),
                       Kind::BadInput);
    return code128_bmp_bytes(*symbol, module_width, bar_height);
}

Result<QByteArray> render_code128(const QString& text, int module_width, int bar_height,
                                  const QString& file_name) {
    Result<QByteArray> bitmap = code128_bitmap(text, module_width, bar_height);
    if (!bitmap) return bitmap;

    // A picture can always be drawn again: no flush to the disk, but never
    // a picture cut short in place of the old one.
    if (Status written = replace_file_contents(file_name, *bitmap); !written)
        return written.failure();
    return bitmap;
}

}  // namespace quayline
