#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "base/result.h"
#include "sheets/code128.h"

namespace quayline {

// A black-and-white picture in pixels, row 0 at the top.
struct MonoPicture {
    int width = 0;
    int height = 0;
    std::vector<bool> black;  // row by row

    MonoPicture() = default;
    MonoPicture(int w, int h) : width(w), height(h), black(static_cast<std::size_t>(w) * h) {}
    bool at(int x, int y) const { return black[static_cast<std::size_t>(y) * width + x]; }
    void set(int x, int y) { black[static_cast<std::size_t>(y) * width + x] = true; }
};

// Line height of a capital "A" in the main window's 8.25-point bold
// sans-serif at 96 dpi. Fixed, so that pictures come out the same with or
// without a display (quayline-cli has none).
constexpr int kBarcodeTextLineHeight = 13;

// Modules of a picture beside its symbol: one on the left, nine on the right.
constexpr int kCode128SpareModules = 10;

// A picture for n data characters is module_width * (11n + 45) wide: the
// start, the data and the check character, the stop and the spare modules.
constexpr int code128_picture_width(int data_chars, int module_width) {
    return module_width *
           (kCode128SymbolModules * (data_chars + 2) + kCode128StopModules + kCode128SpareModules);
}
constexpr int code128_picture_height(int bar_height) {
    return bar_height + kBarcodeTextLineHeight + 3;
}

// The values every programming barcode is drawn with.
constexpr int kProgrammingModuleWidth = 1;
constexpr int kProgrammingBarHeight = 27;
inline const QString kBarcodeFileName = QStringLiteral("BARCODE.BMP");
// The longest data of the program's own commands, and so the widest picture:
// the size of the blank picture that stands for a position without one.
constexpr int kProgrammingDataLongest = 8;
constexpr int kBlankPictureWidth =
    code128_picture_width(kProgrammingDataLongest, kProgrammingModuleWidth);
constexpr int kProgrammingPictureHeight = code128_picture_height(kProgrammingBarHeight);
static_assert(kBlankPictureWidth == 133 && kProgrammingPictureHeight == 43);

// code128_picture_width by code128_picture_height; bars from row 1 to row
// height - 2.
MonoPicture draw_code128(const Code128Symbol& symbol, int module_width, int bar_height);

// An all-white picture, for a sheet position without a command.
MonoPicture blank_picture(int width, int height);

// A Windows bitmap file of one bit a pixel (palette: 0 black, 1 white),
// bottom-up rows padded to four bytes. A sheet holds hundreds of pictures;
// at one bit a pixel they are a twenty-fourth of the size of colour ones.
QByteArray bmp_bytes(const MonoPicture& picture);
// bmp_bytes(draw_code128(...)) in one step, for the many pictures of a sheet.
QByteArray code128_bmp_bytes(const Code128Symbol& symbol, int module_width, int bar_height);
// The bitmap of the blank picture, made once.
const QByteArray& blank_picture_bmp();

// `text` drawn as the bytes of a bitmap file. An empty text, a character
// outside 32..126, or a module width or bar height below 1 is refused.
Result<QByteArray> code128_bitmap(const QString& text, int module_width, int bar_height);

// Draws `text` and stores it as a bitmap at `file_name`, replacing any file
// there; gives the bytes written. What code128_bitmap refuses writes nothing.
Result<QByteArray> render_code128(const QString& text, int module_width, int bar_height,
                                  const QString& file_name);

}  // namespace quayline
