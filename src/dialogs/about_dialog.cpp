#include "dialogs/about_dialog.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "toolkit/busy_cursor.h"
#include "toolkit/dialog_frame.h"

namespace quayline {

namespace {

QFrame* separator(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

}  // namespace

QString program_version_text() { return QStringLiteral("Version " QUAYLINE_VERSION); }

AboutDialog::AboutDialog(const QString& icon_path, QWidget* parent) : QDialog(parent) {
    BusyCursor busy;
    prepare_dialog(this, "FRMABOUT", QStringLiteral("About ..."));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    auto* grid = new QGridLayout(this);
    auto* pic_qrb = new QLabel(this);
    pic_qrb->setObjectName(QStringLiteral("pic_qrb"));
    pic_qrb->setFixedSize(32, 32);
    pic_qrb->setPixmap(QPixmap(icon_path));
    auto* lbl_title = new QLabel(QStringLiteral("Quayline"), this);
    lbl_title->setObjectName(QStringLiteral("lbl_title"));
    QFont title = lbl_title->font();
    title.setPointSize(16);
    title.setBold(true);
    lbl_title->setFont(title);
    auto* lbl_about = new QLabel(
        program_version_text() + QStringLiteral("\nConfiguration of the BX2210-07 base station\n"
                                                "of the Skylark RF cordless barcode scanners"),
        this);
    lbl_about->setObjectName(QStringLiteral("lbl_about"));
    auto* Label1 = new QLabel(QStringLiteral("K-27 (DB9) cable is required"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    auto* cmd_about = make_button(this, "cmd_about", QStringLiteral("&Ok"));
    cmd_about->setDefault(true);
    connect(cmd_about, &QPushButton::clicked, this, &QDialog::accept);

    grid->addWidget(pic_qrb, 0, 0, Qt::AlignTop);
    grid->addWidget(lbl_title, 0, 1);
    grid->addWidget(separator(this), 1, 1);
    grid->addWidget(lbl_about, 2, 1);
    grid->addWidget(separator(this), 3, 0, 1, 2);
    grid->addWidget(Label1, 4, 0, 1, 2);
    grid->addWidget(cmd_about, 5, 1, Qt::AlignRight);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    center_on_screen(this);
}

}  // namespace quayline
