#include "sheets/barcode_picture.h"

#include <QFile>
#include <QSaveFile>

namespace quayline {

namespace {

void append_le(QByteArray& out, quint32 v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

MonoPicture draw_code128(const Code128Symbol& symbol, int module_width, int bar_height) {
    const int data_chars = static_cast<int>(symbol.values.size()) - 2;
    MonoPicture pic(code128_picture_width(data_chars, module_width),
                    code128_picture_height(bar_height));
    const int last_row = pic.height - 2;

    int x = module_width;
    for (std::size_t i = 0; i < symbol.widths.size(); ++i) {
        const int pixels = symbol.widths[i] * module_width;
        if (i % 2 == 0) {  // bars stand at even positions
            for (int line = 0; line < pixels; ++line, ++x)
                for (int y = 1; y <= last_row; ++y) pic.set(x, y);
        } else {
            x += pixels;
        }
    }
    return pic;
}

MonoPicture blank_picture(int width, int height) { return MonoPicture(width, height); }

QByteArray bmp_bytes(const MonoPicture& picture) {
    const int row_bytes = (picture.width * 3 + 3) / 4 * 4;
    const quint32 pixel_bytes = static_cast<quint32>(row_bytes) * picture.height;
    constexpr quint32 kHeaders = 14 + 40;

    QByteArray out;
    out.reserve(static_cast<int>(kHeaders + pixel_bytes));
    out.append("BM", 2);
    append_le(out, kHeaders + pixel_bytes, 4);
    append_le(out, 0, 4);
    append_le(out, kHeaders, 4);
    append_le(out, 40, 4);  // BITMAPINFOHEADER
    append_le(out, static_cast<quint32>(picture.width), 4);
    append_le(out, static_cast<quint32>(picture.height), 4);
    append_le(out, 1, 2);   // planes
    append_le(out, 24, 2);  // bits per pixel
    append_le(out, 0, 4);   // no compression
    append_le(out, pixel_bytes, 4);
    append_le(out, 3780, 4);  // 96 dpi
    append_le(out, 3780, 4);
    append_le(out, 0, 4);
    append_le(out, 0, 4);
    for (int y = picture.height - 1; y >= 0; --y) {
        for (int x = 0; x < picture.width; ++x) {
            const char c = picture.at(x, y) ? '\x00' : '\xFF';
            out.append(c).append(c).append(c);
        }
        out.append(QByteArray(row_bytes - picture.width * 3, '\0'));
    }
    return out;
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
    return bmp_bytes(draw_code128(*symbol, module_width, bar_height));
}

Result<QByteArray> render_code128(const QString& text, int module_width, int bar_height,
                                  const QString& file_name) {
    Result<QByteArray> bitmap = code128_bitmap(text, module_width, bar_height);
    if (!bitmap) return bitmap;

    QFile::remove(file_name);
    QSaveFile file(file_name);
    if (!file.open(QIODevice::WriteOnly) || file.write(*bitmap) != bitmap->size() ||
        !file.commit()) {
        Failure f = failure(file.errorString());
        f.path = file_name;
        return f;
    }
    return bitmap;
}

}  // namespace quayline
