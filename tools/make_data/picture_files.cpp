/*
 * Turns images into palette-based BMP and GIF files, built whole in memory and then written in one
 * go. Each writer first maps its input through indexed() onto the shared palette, so pixel bytes
 * are palette indices and both formats carry the same colour table. The BMP path also serves the
 * variant with a complemented first byte, while the GIF path passes the indices through lzw() and
 * cuts the result into blocks.
 */
#include "picture_files.h"

#include <QFile>
#include <QHash>

namespace quayline::data {

namespace {

// Going through RGB32 drops alpha and makes even an already indexed input get matched afresh to
// the shared palette. Threshold mode picks the closest entry instead of diffusing error, so flat
// areas stay flat.
QImage indexed(const QImage& image) {
    return image.convertToFormat(QImage::Format_RGB32)
        .convertToFormat(QImage::Format_Indexed8, picture_palette(), Qt::ThresholdDither);
}

// Low byte first, as both formats require: 1078 is stored as 36 04 in hex.
void put16(QByteArray& b, int v) {
    b += static_cast<char>(v & 0xFF);
    b += static_cast<char>((v >> 8) & 0xFF);
}
void put32(QByteArray& b, quint32 v) {
    put16(b, static_cast<int>(v & 0xFFFF));
    put16(b, static_cast<int>(v >> 16));
}

QByteArray bmp8_bytes(const QImage& image) {
    const QImage img = indexed(image);
    // BMP rows are padded to a multiple of four bytes: a width of 5 gives a stride of 8, with
    // three zero bytes added.
    const int stride = (img.width() + 3) & ~3;
    // Pixels start at 1078, which holds only while the palette has exactly 256 entries.
    const quint32 offset = 14 + 40 + 256 * 4;
    const quint32 size = offset + static_cast<quint32>(stride * img.height());
    QByteArray b;
    b += "BM";
    put32(b, size);
    put32(b, 0);
    put32(b, offset);
    put32(b, 40);  // BITMAPINFOHEADER
    put32(b, static_cast<quint32>(img.width()));
    put32(b, static_cast<quint32>(img.height()));  // bottom-up rows
    put16(b, 1);
    put16(b, 8);
    put32(b, 0);  // no compression
    put32(b, static_cast<quint32>(stride * img.height()));
    put32(b, 3780);  // 96 dpi
    put32(b, 3780);
    put32(b, 256);
    put32(b, 0);
    for (QRgb c : img.colorTable()) {
        b += static_cast<char>(qBlue(c));
        b += static_cast<char>(qGreen(c));
        b += static_cast<char>(qRed(c));
        b += '\0';
    }
    for (int y = img.height() - 1; y >= 0; --y) {
        b.append(reinterpret_cast<const char*>(img.constScanLine(y)), img.width());
        b.append(stride - img.width(), '\0');
    }
    return b;
}

bool write_file(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// GIF's variable-length LZW: codes start at 9 bits, grow to 12, then the
// table is cleared.
QByteArray lzw(const QImage& img) {
    constexpr int kMinCodeSize = 8;
    constexpr int kClear = 1 << kMinCodeSize;
    constexpr int kEnd = kClear + 1;
    QByteArray out;
    quint32 acc = 0;
    int bits = 0;
    int code_size = kMinCodeSize + 1;
    // Packs codes from the lowest bit up; at most 7 bits are left over between calls, so a 12-bit
    // code fits in the accumulator.
    const auto put_code = [&](int code) {
        acc |= static_cast<quint32>(code) << bits;
        bits += code_size;
        while (bits >= 8) {
            out += static_cast<char>(acc & 0xFF);
            acc >>= 8;
            bits -= 8;
        }
    };
    QHash<quint32, int> table;
    int max_code = kEnd;
    put_code(kClear);
    int prefix = -1;
    for (int y = 0; y < img.height(); ++y) {
        const uchar* line = img.constScanLine(y);
        for (int x = 0; x < img.width(); ++x) {
            const int k = line[x];
            if (prefix < 0) {
                prefix = k;
                continue;
            }
            // The prefix stays below 4096, so shifting it by 8 leaves room for the pixel and keys
            // cannot collide.
            const quint32 key = (static_cast<quint32>(prefix) << 8) | static_cast<quint32>(k);
            if (const auto it = table.constFind(key); it != table.cend()) {
                prefix = *it;
                continue;
            }
            // Four pixels of index 7 come out as 7, 258, 7: the pair becomes code 258 and is
            // reused at once.
            put_code(prefix);
            table.insert(key, ++max_code);
            // Adding code 512 widens the next code to 10 bits; the decoder widens at the same
            // point, so the order of emit, insert and test matters.
            if (max_code >= (1 << code_size)) ++code_size;
            if (max_code == 4095) {
                put_code(kClear);
                table.clear();
                code_size = kMinCodeSize + 1;
                max_code = kEnd;
            }
            prefix = k;
        }
    }
    put_code(prefix);
    put_code(kEnd);
    // Flushes the last partial byte, its upper bits zero.
    if (bits > 0) out += static_cast<char>(acc & 0xFF);
    return out;
}

}  // namespace

// 216 cube colours, 26 greys, the picture grey at index 242 and 13 others make exactly 256.
QList<QRgb> picture_palette() {
    QList<QRgb> p;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b) p << qRgb(r * 51, g * 51, b * 51);
    for (int i = 1; i <= 26; ++i) p << qRgb(i * 9, i * 9, i * 9);
    p << kPictureGrey;
    // Board greens, copper, solder and the marks' yellow.
    for (QRgb c : {0x0E4D2Au, 0x17653Au, 0x1F7F4Au, 0x2E9A5Eu, 0xB87333u, 0xD9A066u, 0xE8E8E0u,
                   0xF5D000u, 0x2B2B30u, 0x606070u, 0xA8A8B0u, 0x8C5A2Bu, 0xC8102Eu})
        p << (c | 0xFF000000u);
    while (p.size() < 256) p << qRgb(255, 255, 255);
    return p;
}

bool write_bmp8(const QImage& image, const QString& path) {
    return write_file(path, bmp8_bytes(image));
}

bool write_bxx(const QImage& image, const QString& path) {
    QByteArray b = bmp8_bytes(image);
    // Turns 'B' (0x42) into 0xBD; complementing it again restores the bitmap.
    b[0] = static_cast<char>(~static_cast<unsigned char>(b[0]));
    return write_file(path, b);
}

bool write_gif(const QImage& image, const QString& path) {
    const QImage img = indexed(image);
    QByteArray b("GIF89a");
    put16(b, img.width());
    put16(b, img.height());
    b += static_cast<char>(0xF7);  // a global table of 256 colours
    b += '\0';
    b += '\0';
    for (QRgb c : img.colorTable()) {
        b += static_cast<char>(qRed(c));
        b += static_cast<char>(qGreen(c));
        b += static_cast<char>(qBlue(c));
    }
    b += ',';
    put16(b, 0);
    put16(b, 0);
    put16(b, img.width());
    put16(b, img.height());
    b += '\0';
    b += static_cast<char>(8);
    const QByteArray data = lzw(img);
    // Each block has a one-byte length, hence the limit of 255: 600 bytes become 255, 255 and 90,
    // and a zero length ends the data.
    for (qsizetype i = 0; i < data.size(); i += 255) {
        const QByteArray block = data.mid(i, 255);
        b += static_cast<char>(block.size());
        b += block;
    }
    b += '\0';
    b += ';';
    return write_file(path, b);
}

}  // namespace quayline::data
