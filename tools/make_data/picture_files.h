#pragma once

#include <QImage>
#include <QList>
#include <QString>

namespace quayline::data {

// The light grey behind every cable picture; printing leaves it out.
constexpr QRgb kPictureGrey = 0xFFC0C0C0;

// The 256 colours every generated picture is reduced to: a 6x6x6 cube,
// greys, the picture grey and a few board colours.
QList<QRgb> picture_palette();

// Writes `image` as an uncompressed 8-bit Windows bitmap with the palette.
bool write_bmp8(const QImage& image, const QString& path);
// The same bytes with the first one complemented: a cable picture.
bool write_bxx(const QImage& image, const QString& path);
// A GIF89a with the palette, LZW-coded.
bool write_gif(const QImage& image, const QString& path);

}  // namespace quayline::data
