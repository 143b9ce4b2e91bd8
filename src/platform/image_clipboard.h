#pragma once

#include <QImage>

namespace quayline {

// The system clipboard as far as the sheet window uses it: one picture.
class ImageClipboard {
public:
    virtual ~ImageClipboard() = default;
    // Replaces the clipboard's contents with the picture.
    virtual void set_image(const QImage& image) = 0;
};

class QtImageClipboard : public ImageClipboard {
public:
    void set_image(const QImage& image) override;
};

}  // namespace quayline
