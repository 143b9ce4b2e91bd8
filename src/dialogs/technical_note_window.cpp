#include "dialogs/technical_note_window.h"

#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "toolkit/busy_cursor.h"
#include "toolkit/dialog_controls.h"
#include "toolkit/dialog_frame.h"

namespace quayline {

namespace {
constexpr int kPictureWidth = 640, kPictureHeight = 436;
// 9600 x 8310 twips at 15 twips a pixel.
constexpr int kWindowWidth = 640, kWindowHeight = 554;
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
    const QByteArray name = "frmTechnicalNote" + number.toLatin1();
    prepare_dialog(this, name.constData(), QStringLiteral("Technical Note ") + number);
    auto* layout = new QVBoxLayout(this);
    auto* picture = make_label(this, QStringLiteral("imgHP700_60"));
    picture->setFixedSize(kPictureWidth, kPictureHeight);
    picture->setPixmap(QPixmap(picture_path));
    auto* steps_label = make_label(this, QStringLiteral("lblSteps"),
                                   QStringLiteral("The following steps should be performed:"));
    auto* steps_list = new QListWidget(this);
    steps_list->setObjectName(QStringLiteral("lstSteps"));
    QFont bold(QStringLiteral("Arial"));
    bold.setPointSizeF(8.25);
    bold.setBold(true);
    steps_list->setFont(bold);
    steps_list->addItems(technical_note_steps(note));
    steps_list->setWordWrap(true);
    steps_list->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    const QByteArray close_name = "cmdCloseTechnicalNote" + number.toLatin1();
    auto* close = make_button(this, close_name.constData(), QStringLiteral("&Close"));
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
    layout->addLayout(steps, 1);
    layout->addWidget(close, 0, Qt::AlignHCenter);
    setMinimumSize(kWindowWidth, kWindowHeight);
    center_on_screen(this);
}

}  // namespace quayline
