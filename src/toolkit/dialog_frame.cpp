#include "toolkit/dialog_frame.h"

#include <QDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <algorithm>

namespace quayline {

void prepare_dialog(QDialog* dialog, const char* object_name, const QString& caption) {
    dialog->setObjectName(QLatin1String(object_name));
    dialog->setModal(true);
    dialog->setWindowTitle(caption);
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

namespace {

// What a window manager's title bar needs to show the whole caption beside
// its icon and buttons: the caption in a bold face, and room for the rest.
int caption_width(const QWidget* window) {
    constexpr int kTitleBarFurniture = 100;
    QFont title_font = window->font();
    title_font.setBold(true);
    return QFontMetrics(title_font).horizontalAdvance(window->windowTitle()) + kTitleBarFurniture;
}

}  // namespace

void center_on_screen(QWidget* window) {
    window->adjustSize();
    // The size is settled here, once: the layout no longer resizes the
    // window when parts of it show or hide.
    if (QLayout* layout = window->layout())
        layout->setSizeConstraint(QLayout::SetDefaultConstraint);
    QSize size = window->size().expandedTo(window->minimumSize());
    size.setWidth(std::max(size.width(), caption_width(window)));
    window->setFixedSize(size);
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->geometry();
    window->move(area.x() + (area.width() - window->width()) / 2,
                 area.y() + (area.height() - window->height()) / 2);
}

void center_on_parent(QWidget* window, const QWidget* parent) {
    window->adjustSize();
    const QScreen* screen = parent ? parent->screen() : window->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    const QRect around = parent && parent->isVisible() ? parent->window()->frameGeometry()
                         : screen                      ? screen->availableGeometry()
                                                       : QRect();
    if (around.isNull()) return;
    QPoint top_left = around.center() - QPoint(window->width() / 2, window->height() / 2);
    // Never off the screen, whatever the parent's place.
    if (screen) {
        const QRect area = screen->availableGeometry();
        top_left.setX(std::clamp(top_left.x(), area.left(),
                                 std::max(area.left(), area.right() - window->width())));
        top_left.setY(std::clamp(top_left.y(), area.top(),
                                 std::max(area.top(), area.bottom() - window->height())));
    }
    window->move(top_left);
}

namespace {

// The style sizes a button to its caption with a few pixels to spare, so a
// long caption runs into the button's borders. A button here keeps at least
// twice the style's margin, and its frame, clear on either side of its caption.
class PaddedButton : public QPushButton {
public:
    using QPushButton::QPushButton;

    QSize sizeHint() const override {
        QSize size = QPushButton::sizeHint();
        const int side = 2 * style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, this) +
                         style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
        const int caption = fontMetrics().size(Qt::TextShowMnemonic, text()).width();
        size.setWidth(std::max(size.width(), caption + 2 * side));
        return size;
    }
};

}  // namespace

QPushButton* make_button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new PaddedButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    // In a dialog a focused button takes Enter itself; the dialog's default
    // button answers Enter only while the focus is on something else.
    b->setAutoDefault(true);
    return b;
}

}  // namespace quayline
