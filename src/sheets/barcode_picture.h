#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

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

// The values every programming barcode is drawn with.
constexpr int kProgrammingModuleWidth = 1;
constexpr int kProgrammingBarHeight = 27;
inline const QString kBarcodeFileName = QStringLiteral("BARCODE.BMP");

// module_width * (11n + 45) by bar_height + line height + 3: one module of
// margin on the left, nine on the right; bars from row 1 to row height - 2.
MonoPicture draw_code128(const Code128Symbol& symbol, int module_width, int bar_height);

// An all-white picture, for a sheet position without a command.
MonoPicture blank_picture(int width, int height);

// A 24-bit Windows bitmap file, bottom-up rows padded to four bytes.
QByteArray bmp_bytes(const MonoPicture& picture);

// Draws `text` and stores it as a bitmap at `file_name`, replacing any file
// there. An empty text, a character outside 32..126 or a module width or bar
// height below 1 writes nothing. Returns an empty text or why nothing was
// written.
QString render_code128(const QString& text, int module_width, int bar_height,
                       const QString& file_name);

}  // namespace quayline
