#include "dialogs/technical_note_window.h"

#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "toolkit/busy_cursor.h"
#include "toolkit/dialog_controls.h"
#include "toolkit/dialog_frame.h"

namespace quayline {

namespace {
constexpr int kPictureWidth = 640, kPictureHeight = 436;
// 9600 x 8310 twips at 15 twips a pixel.
constexpr int kWindowWidth = 640, kWindowHeight = 554;

// Cuts the list's height down to its last whole line; the window's height
// stays, the rest of it going below the list.
void show_whole_lines(QListWidget* list) {
    list->doItemsLayout();
    const int room = list->viewport()->height();
    const int line = list->fontMetrics().lineSpacing();
    if (list->count() == 0 || list->visualItemRect(list->item(list->count() - 1)).bottom() < room)
        return;  // every step shows whole
    // The places where the list may end without cutting a line: the ends of
    // the rows and, inside a wrapped row, the ends of its lines.
    int fits = 0;
    for (int row = 0; row < list->count(); ++row) {
        const QRect rect = list->visualItemRect(list->item(row));
        for (int end = rect.top() + line; end < rect.bottom() + 1; end += line)
            if (end <= room) fits = std::max(fits, end);
        if (rect.bottom() + 1 <= room) fits = std::max(fits, rect.bottom() + 1);
    }
    if (fits == 0) return;
    list->setFixedHeight(list->height() - (room - fits));
}
}  // namespace

QStringList technical_note_steps(int note) {
    const QString resistor = note == 1 ? QStringLiteral("2K2") : QStringLiteral("3K3");
    QStringList steps = {
        QStringLiteral("1.- Set jumpers : W-X, 1C-1B, 1F-1E, Q-R."),
        QStringLiteral("2.- Remove R4 (4K7 Ohm) from the board."),
        QStringLiteral("3.- Install a ") + resistor +
            QStringLiteral(" Ohm SMD resistor beetween Q-R jumper and the pad close to it as "
                           "shown in the drawing."),
        QStringLiteral("4.- Eprom 3V14 and above should be installed."),
    };
    if (note == 1) {
        steps << QStringLiteral("5.- Power Supply must be used.")
              << QStringLiteral(
                     "6.- An Intercharacter delay of 60 ms should be configured for "
                     "better performance.");
    } else {
        steps << QStringLiteral(
            "5.- Power Supply must be used if device connected to Base "
            "Station drains big current.");
    }
    return steps;
}

TechnicalNoteWindow::TechnicalNoteWindow(int note, const QString& picture_path, QWidget* parent)
    : QDialog(parent) {
    BusyCursor busy;
    const QString number = QStringLiteral("%1").arg(note, 2, 10, QLatin1Char('0'));
    const QByteArray name = "technical_note_window_" + number.toLatin1();
    prepare_dialog(this, name.constData(), QStringLiteral("Technical Note ") + number);
    auto* layout = new QVBoxLayout(this);
    auto* picture = make_label(this, QStringLiteral("picture_label"));
    picture->setFixedSize(kPictureWidth, kPictureHeight);
    picture->setPixmap(QPixmap(picture_path));
    auto* steps_label = make_label(this, QStringLiteral("steps_label"),
                                   QStringLiteral("The following steps should be performed:"));
    auto* steps_list = new QListWidget(this);
    steps_list->setObjectName(QStringLiteral("steps_list"));
    QFont bold(QStringLiteral("Arial"));
    bold.setPointSizeF(8.25);
    bold.setBold(true);
    steps_list->setFont(bold);
    steps_list->addItems(technical_note_steps(note));
    steps_list->setWordWrap(true);
    steps_list->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    auto* close = make_button(this, "close_button", QStringLiteral("&Close"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // The picture fills the window's width; the steps take what is left of
    // its height and scroll where they need more.
    layout->setContentsMargins(0, 0, 0, 6);
    layout->addWidget(picture);
    auto* steps = new QVBoxLayout;
    steps->setContentsMargins(6, 0, 6, 0);
    steps->addWidget(steps_label);
    steps->addWidget(steps_list, 1);
    steps->addStretch(0);
    layout->addLayout(steps, 1);
    layout->addWidget(close, 0, Qt::AlignHCenter);
    setMinimumSize(kWindowWidth, kWindowHeight);
    center_on_screen(this);
    layout->activate();
    show_whole_lines(steps_list);
}

}  // namespace quayline
