/*
 * Builds a fixed-size box on a white page with the program picture, name, version and cable note,
 * closed by its one button. The constructor does all the work in order: frame, palette, labels,
 * grid, and centring last, once the layout holds its final contents. No widget is kept in a
 * member, because parent links own them and nothing changes after opening.
 */
#include "dialogs/about_dialog.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "toolkit/busy_cursor.h"
#include "toolkit/dialog_controls.h"
#include "toolkit/dialog_frame.h"

namespace quayline {

namespace {

// The parent owns the line, so a caller only has to place it in the grid.
QFrame* separator(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

}  // namespace

// QUAYLINE_VERSION must expand to a string literal, since it is joined to the prefix at compile
// time.
QString program_version_text() { return QStringLiteral("Version " QUAYLINE_VERSION); }

AboutDialog::AboutDialog(const QString& icon_path, QWidget* parent) : QDialog(parent) {
    // A named local, so it lasts until the constructor returns.
    BusyCursor busy;
    prepare_dialog(this, "about_dialog", QStringLiteral("About ..."));
    setAutoFillBackground(true);
    // The white page of the design, with its own dark text: the desktop's
    // text colour may be light.
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    setPalette(white);

    auto* grid = new QGridLayout(this);
    auto* icon = make_label(this, QStringLiteral("icon_label"));
    icon->setFixedSize(32, 32);
    // A path that cannot be loaded gives a null pixmap; the fixed size above still keeps the
    // picture's space in the grid.
    icon->setPixmap(QPixmap(icon_path));
    auto* title_label = make_label(this, QStringLiteral("title_label"), QStringLiteral("Quayline"));
    QFont title = title_label->font();
    title.setPointSize(16);
    title.setBold(true);
    title_label->setFont(title);
    auto* about_label = make_label(
        this, QStringLiteral("about_label"),
        program_version_text() + QStringLiteral("\nConfiguration of the BX2210-07 base station\n"
                                                "of the Skylark RF cordless barcode scanners"));
    auto* cable_label = make_label(this, QStringLiteral("cable_label"),
                                   QStringLiteral("K-27 (DB9) cable is required"));
    auto* ok_button = make_button(this, "ok_button", QStringLiteral("&Ok"));
    ok_button->setDefault(true);
    connect(ok_button, &QPushButton::clicked, this, &QDialog::accept);

    grid->addWidget(icon, 0, 0, Qt::AlignTop);
    grid->addWidget(title_label, 0, 1);
    grid->addWidget(separator(this), 1, 1);
    grid->addWidget(about_label, 2, 1);
    // This rule and the cable note span both columns, while the first rule runs under the title
    // only.
    grid->addWidget(separator(this), 3, 0, 1, 2);
    grid->addWidget(cable_label, 4, 0, 1, 2);
    grid->addWidget(ok_button, 5, 1, Qt::AlignRight);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    center_on_screen(this);
}

}  // namespace quayline
