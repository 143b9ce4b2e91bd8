#pragma once

#include <QApplication>
#include <QPushButton>
#include <QStringList>
#include <QWidget>
#include <string>

namespace quayline::test {

// What a user sees of a window's arrangement: its size and where each of its
// buttons sits, hidden or not, once pending layout work has run. Two equal
// texts mean nothing jumped between them.
inline std::string window_layout(const QWidget& window) {
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QStringList parts{QStringLiteral("%1 %2x%3")
                          .arg(window.objectName())
                          .arg(window.width())
                          .arg(window.height())};
    for (const QPushButton* b : window.findChildren<QPushButton*>()) {
        const QPoint at = b->mapTo(&window, QPoint(0, 0));
        parts << QStringLiteral("%1 %2,%3 %4x%5")
                     .arg(b->objectName())
                     .arg(at.x())
                     .arg(at.y())
                     .arg(b->width())
                     .arg(b->height());
    }
    return parts.join(QLatin1String("; ")).toStdString();
}

}  // namespace quayline::test
