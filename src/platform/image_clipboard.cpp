/*
 * Puts a picture on the system clipboard, emptying the clipboard before setting the image.
 */
#include "platform/image_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace quayline {

void QtImageClipboard::set_image(const QImage& image) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setImage(image);
}

}  // namespace quayline
