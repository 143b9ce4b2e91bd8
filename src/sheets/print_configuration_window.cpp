#include "sheets/print_configuration_window.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "sheets/barcode_picture.h"
#include "toolkit/busy_cursor.h"
#include "toolkit/dialog_frame.h"

namespace quayline {

namespace {

#ifdef Q_OS_WIN
const QString kSheetButtonHint =
    QStringLiteral("Prints the sheet with 'Microsoft Internet Explorer'");
#else
const QString kSheetButtonHint = QStringLiteral("Prints the sheet with the web browser");
#endif

constexpr int kHintWidth = 110;
constexpr int kHintHeight = 28;

// The hint drawn beside a picture: an arrow towards it and the words.
QPixmap hint_picture(bool arrow_left, int width = kHintWidth) {
    QPixmap pm(width, kHintHeight);
    pm.fill(QColor(255, 255, 225));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(0, 0, width - 1, kHintHeight - 1);
    QPainterPath arrow;
    const int y = kHintHeight / 2;
    if (arrow_left) {
        arrow.moveTo(3, y);
        arrow.lineTo(13, y - 7);
        arrow.lineTo(13, y + 7);
    } else {
        arrow.moveTo(width - 4, y);
        arrow.lineTo(width - 14, y - 7);
        arrow.lineTo(width - 14, y + 7);
    }
    arrow.closeSubpath();
    p.fillPath(arrow, Qt::black);
    QFont f = p.font();
    f.setPointSizeF(7.5);
    p.setFont(f);
    const QRect text_area =
        arrow_left ? QRect(16, 0, width - 18, kHintHeight) : QRect(2, 0, width - 18, kHintHeight);
    p.drawText(
        text_area, Qt::AlignCenter,
        width >= 90 ? QStringLiteral("Double click\nto copy") : QStringLiteral("Double\nclick"));
    return pm;
}

// The sheet button's face: a page with lines on it.
QIcon page_icon() {
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawRect(4, 1, 15, 21);
    for (int y = 5; y <= 17; y += 3) p.drawLine(7, y, 16, y);
    p.fillRect(7, 14, 3, 6, Qt::black);
    p.fillRect(11, 14, 1, 6, Qt::black);
    p.fillRect(13, 14, 2, 6, Qt::black);
    return QIcon(pm);
}

QLabel* make_label(QWidget* parent, const QString& name, const QString& text = QString()) {
    auto* l = new QLabel(text, parent);
    if (!name.isEmpty()) l->setObjectName(name);
    return l;
}

}  // namespace

PrintConfigurationWindow::PrintConfigurationWindow(Prompt& prompt, ImageClipboard& clipboard,
                                                   QWidget* parent)
    : QDialog(parent), prompt_(prompt), clipboard_(clipboard) {
    prepare_dialog(this, "frm_prt_cfg", QStringLiteral("Base Station configuration sheet"));
    setBackgroundRole(QPalette::Base);  // the window colour, as a page
    setAutoFillBackground(true);

    auto* root = new QVBoxLayout(this);
    auto* header = new QGridLayout;
    lbl_sheet_user_ = make_label(this, QStringLiteral("lbl_sheet_user"));
    lbl_sheet_name_ = make_label(this, QStringLiteral("lbl_sheet_name"));
    lbl_sheet_date_ = make_label(this, QStringLiteral("lbl_sheet_date"));
    const std::pair<QString, QLabel*> header_rows[] = {
        {QStringLiteral("Customer:"), lbl_sheet_user_},
        {QStringLiteral("Sheet name:"), lbl_sheet_name_},
        {QStringLiteral("Date:"), lbl_sheet_date_}};
    int row = 0;
    for (const auto& [caption, value] : header_rows) {
        QLabel* title = make_label(this, QString(), caption);
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        header->addWidget(title, row, 0);
        header->addWidget(value, row, 1);
        ++row;
    }
    header->setColumnStretch(1, 1);
    root->addLayout(header);

    page_grid_ = new QGridLayout;
    auto* page = page_grid_;
    // The gap between the columns holds a hint without covering a picture.
    page->setHorizontalSpacing(kHintWidth + 30);
    page->setVerticalSpacing(16);
    for (int p = 0; p < kSheetPositions; ++p) {
        auto* pic = make_label(this, QStringLiteral("pic_bar_cfg%1").arg(p));
        pic->setAlignment(Qt::AlignCenter);
        pic->installEventFilter(this);
        auto* caption = make_label(this, QStringLiteral("lbl_prt_cfg%1").arg(p));
        caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        auto* cell = new QVBoxLayout;
        cell->setSpacing(2);
        cell->addWidget(pic, 0, Qt::AlignHCenter);
        cell->addWidget(caption, 0, Qt::AlignHCenter);
        page->addLayout(cell, p % kSheetRows, p / kSheetRows);
        pic_bar_cfg_[p] = pic;
        lbl_prt_cfg_[p] = caption;
    }
    root->addLayout(page);

    lbl_page_ = make_label(this, QStringLiteral("lbl_page"));
    lbl_page_->setAlignment(Qt::AlignCenter);
    root->addWidget(lbl_page_);

    Cmd_Prt_Sheet_Word_ = make_button(this, "Cmd_Prt_Sheet_Word", QString());
    Cmd_Prt_Sheet_Word_->setIcon(page_icon());
    Cmd_Prt_Sheet_Word_->setIconSize(QSize(24, 24));
    Cmd_Prt_Sheet_Word_->setToolTip(kSheetButtonHint);
    cmd_pdf_prt_cfg_ = make_button(this, "cmd_pdf_prt_cfg", QStringLiteral("Save as PDF..."));
    cmd_cancel_prt_cfg_ = make_button(this, "cmd_cancel_prt_cfg", QStringLiteral("&Next >>>"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Cmd_Prt_Sheet_Word_);
    buttons->addWidget(cmd_pdf_prt_cfg_);
    buttons->addStretch();
    buttons->addWidget(cmd_cancel_prt_cfg_);
    root->addLayout(buttons);

    pic_dblclk_left_ = make_label(this, QStringLiteral("pic_dblclk_left"));
    pic_dblclk_left_->setPixmap(hint_picture(true));
    pic_dblclk_right_ = make_label(this, QStringLiteral("pic_dblclk_right"));
    pic_dblclk_right_->setPixmap(hint_picture(false));
    for (QLabel* hint : {pic_dblclk_left_, pic_dblclk_right_}) {
        hint->setFixedSize(kHintWidth, kHintHeight);
        hint->installEventFilter(this);
        hint->hide();
    }
    // Moving onto anything else hides the hints.
    for (QWidget* w : std::initializer_list<QWidget*>{this, lbl_page_, Cmd_Prt_Sheet_Word_,
                                                      cmd_pdf_prt_cfg_, cmd_cancel_prt_cfg_})
        w->installEventFilter(this);

    connect(Cmd_Prt_Sheet_Word_, &QPushButton::clicked, this,
            [this] { while_working(&PrintConfigurationWindow::html_requested); });
    connect(cmd_pdf_prt_cfg_, &QPushButton::clicked, this,
            [this] { while_working(&PrintConfigurationWindow::pdf_requested); });
    connect(cmd_cancel_prt_cfg_, &QPushButton::clicked, this, [this] {
        hide_hints();
        hide();
        emit page_dismissed();
    });

    hide_positions();
    cmd_cancel_prt_cfg_->show();
}

void PrintConfigurationWindow::prepare_sheet(const SheetHeader& header, int widest_picture,
                                             const QStringList& captions) {
    lbl_sheet_user_->setText(header.customer);
    lbl_sheet_name_->setText(header.sheet_name);
    lbl_sheet_date_->setText(header.date);
    // Every position has room for the widest picture and caption of the
    // sheet, so no page changes the window's size or moves its buttons.
    const QFontMetrics caption = lbl_prt_cfg_[0]->fontMetrics();
    int widest = widest_picture;
    for (const QString& c : captions) widest = std::max(widest, caption.horizontalAdvance(c));
    const int height = kProgrammingPictureHeight + 2 + caption.height();
    for (int c = 0; c < 2; ++c) page_grid_->setColumnMinimumWidth(c, widest);
    for (int r = 0; r < kSheetRows; ++r) page_grid_->setRowMinimumHeight(r, height);
    center_on_screen(this);
}

void PrintConfigurationWindow::while_working(void (PrintConfigurationWindow::*request)()) {
    // Nothing else starts while a sheet is written or a browser is awaited.
    for (QPushButton* b : {Cmd_Prt_Sheet_Word_, cmd_pdf_prt_cfg_, cmd_cancel_prt_cfg_})
        b->setEnabled(false);
    emit(this->*request)();
    for (QPushButton* b : {Cmd_Prt_Sheet_Word_, cmd_pdf_prt_cfg_, cmd_cancel_prt_cfg_})
        b->setEnabled(true);
}

void PrintConfigurationWindow::show_page(const SheetPage& page) {
    hide_positions();
    page_ = page;
    lbl_sheet_user_->setText(page.customer);
    lbl_sheet_name_->setText(page.sheet_name);
    lbl_sheet_date_->setText(page.date);
    lbl_page_->setText(page.page_label);
    for (int p = 0; p < kSheetPositions; ++p) {
        const SheetPosition& position = page.positions[static_cast<std::size_t>(p)];
        if (!position.shown) continue;
        QPixmap pm;
        if (position.picture.isEmpty() || !pm.loadFromData(position.picture, "BMP")) {
            // Nothing was drawn for this command: a blank of a barcode's size.
            pm = QPixmap(kBlankPictureWidth, kProgrammingPictureHeight);
            pm.fill(Qt::white);
        }
        pic_bar_cfg_[p]->setPixmap(pm);
        pic_bar_cfg_[p]->setFixedSize(pm.size());
        pic_bar_cfg_[p]->show();
        lbl_prt_cfg_[p]->setText(position.caption);
        lbl_prt_cfg_[p]->show();
    }
}

void PrintConfigurationWindow::hide_positions() {
    for (int p = 0; p < kSheetPositions; ++p) {
        // Hidden positions keep their place, so the columns do not move.
        QSizePolicy keep = pic_bar_cfg_[p]->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        pic_bar_cfg_[p]->setSizePolicy(keep);
        lbl_prt_cfg_[p]->setSizePolicy(keep);
        pic_bar_cfg_[p]->hide();
        lbl_prt_cfg_[p]->hide();
    }
    hide_hints();
}

bool PrintConfigurationWindow::eventFilter(QObject* watched, QEvent* event) {
    for (int p = 0; p < kSheetPositions; ++p) {
        if (watched != pic_bar_cfg_[p]) continue;
        if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) show_hint(p);
        if (event->type() == QEvent::MouseButtonDblClick) {
            copy_to_clipboard(p);
            return true;
        }
        return QDialog::eventFilter(watched, event);
    }
    // The window's background (entered again when the mouse leaves a child),
    // the page label, the buttons and the hints themselves hide the hints.
    if (event->type() == QEvent::Enter) hide_hints();
    return QDialog::eventFilter(watched, event);
}

void PrintConfigurationWindow::closeEvent(QCloseEvent* event) { event->ignore(); }

void PrintConfigurationWindow::copy_to_clipboard(int position) {
    {
        BusyCursor busy;
        clipboard_.set_image(pic_bar_cfg_[position]->pixmap().toImage());
    }
    prompt_.beep();
}

void PrintConfigurationWindow::show_hint(int position) {
    const QLabel* pic = pic_bar_cfg_[position];
    if (pic->isHidden()) return;
    const QRect r = pic->geometry();
    if (position < kSheetRows) {
        pic_dblclk_right_->hide();
        pic_dblclk_left_->move(r.x() + r.width(), r.y() + r.height() - kHintHeight);
        pic_dblclk_left_->show();
        pic_dblclk_left_->raise();
    } else {
        pic_dblclk_left_->hide();
        // Five sixths of the picture's width, so that the hint ends where
        // the picture begins and never covers it.
        const int width = r.width() - r.width() / 6;
        if (pic_dblclk_right_->width() != width) {
            pic_dblclk_right_->setPixmap(hint_picture(false, width));
            pic_dblclk_right_->setFixedWidth(width);
        }
        pic_dblclk_right_->move(r.x() - r.width() + r.width() / 6,
                                r.y() + r.height() - kHintHeight);
        pic_dblclk_right_->show();
        pic_dblclk_right_->raise();
    }
}

void PrintConfigurationWindow::hide_hints() {
    pic_dblclk_left_->hide();
    pic_dblclk_right_->hide();
}

}  // namespace quayline
