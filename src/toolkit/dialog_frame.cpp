#include "toolkit/dialog_frame.h"

#include <QDialog>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

namespace quayline {

void prepare_dialog(QDialog* dialog, const char* object_name, const QString& caption) {
    dialog->setObjectName(QLatin1String(object_name));
    dialog->setModal(true);
    dialog->setWindowTitle(caption);
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

void center_on_screen(QWidget* window) {
    window->adjustSize();
    window->setFixedSize(window->size().expandedTo(window->minimumSize()));
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->geometry();
    window->move(area.x() + (area.width() - window->width()) / 2,
                 area.y() + (area.height() - window->height()) / 2);
}

QPushButton* make_button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    // In a dialog a focused button takes Enter itself; the dialog's default
    // button answers Enter only while the focus is on something else.
    b->setAutoDefault(true);
    return b;
}

}  // namespace quayline
