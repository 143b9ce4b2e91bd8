/*
 * Shows one page of barcodes at a time in a window that is reused for the whole sheet.
 * prepare_sheet comes first and reserves the space; then each show_page fills the eight positions,
 * and Next hides the window and emits page_dismissed, after which the caller may fill and show it
 * again. The other buttons only emit requests, through while_working, which blocks further clicks
 * until the work is done. An event filter on the child widgets shows the copy hints and copies a
 * picture on a double click.
 */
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
#include "toolkit/dialog_controls.h"
#include "toolkit/dialog_frame.h"
#include "toolkit/focus_return.h"

namespace quayline {

namespace {

#ifdef Q_OS_WIN
const QString kSheetButtonHint =
    QStringLiteral("Prints the sheet with 'Microsoft Internet Explorer'");
#else
const QString kSheetButtonHint = QStringLiteral("Prints the sheet with the web browser");
#endif

// The size of a hint in pixels. The width also sets the gap between the two columns, 110 + 30 =
// 140.
constexpr int kHintWidth = 110;
constexpr int kHintHeight = 28;

// The hint drawn beside a picture: an arrow towards it and the words.
QPixmap hint_picture(bool arrow_left, int width = kHintWidth) {
    QPixmap pm(width, kHintHeight);
    pm.fill(QColor(255, 255, 225));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    // A one pixel outline reaches one pixel beyond the size given, so the size is one less to keep
    // the right and bottom edges inside the picture.
    p.drawRect(0, 0, width - 1, kHintHeight - 1);
    QPainterPath arrow;
    const int y = kHintHeight / 2;
    // The tip lies near the edge that faces the barcode. At a width of 110 the left arrow spans x
    // 3 to 13, the right one 96 to 106.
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
    // Keeps the words clear of the arrow: at a width of 110 the text area is 16 to 108 beside a
    // left arrow and 2 to 94 beside a right one.
    const QRect text_area =
        arrow_left ? QRect(16, 0, width - 18, kHintHeight) : QRect(2, 0, width - 18, kHintHeight);
    // A narrow hint takes the shorter words. show_hint passes five sixths of the picture's width,
    // so a picture of 106 pixels gives 89 and the short form, one of 107 gives 90 and the long
    // form.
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
    // Three bars of 3, 1 and 2 pixels, drawn over the lower lines of the page, make it a page with
    // a barcode.
    p.fillRect(7, 14, 3, 6, Qt::black);
    p.fillRect(11, 14, 1, 6, Qt::black);
    p.fillRect(13, 14, 2, 6, Qt::black);
    return QIcon(pm);
}

}  // namespace

PrintConfigurationWindow::PrintConfigurationWindow(Prompt& prompt, ImageClipboard& clipboard,
                                                   QWidget* parent)
    : QDialog(parent), prompt_(prompt), clipboard_(clipboard) {
    prepare_dialog(this, "print_configuration_window",
                   QStringLiteral("Base Station configuration sheet"));
    setBackgroundRole(QPalette::Base);  // the window colour, as a page
    setAutoFillBackground(true);

    auto* root = new QVBoxLayout(this);
    auto* header = new QGridLayout;
    // The names are the user's, of any length: the barcodes set the width.
    customer_label_ = make_elided_label(this, QStringLiteral("customer_label"));
    sheet_name_label_ = make_elided_label(this, QStringLiteral("sheet_name_label"));
    date_label_ = make_label(this, QStringLiteral("date_label"));
    const std::pair<QString, QLabel*> header_rows[] = {
        {QStringLiteral("Customer:"), customer_label_},
        {QStringLiteral("Sheet name:"), sheet_name_label_},
        {QStringLiteral("Date:"), date_label_}};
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
    // Spare width goes to the values, not to the bold titles.
    header->setColumnStretch(1, 1);
    root->addLayout(header);

    page_grid_ = new QGridLayout;
    auto* page = page_grid_;
    // The gap between the columns holds a hint without covering a picture.
    page->setHorizontalSpacing(kHintWidth + 30);
    page->setVerticalSpacing(16);
    for (int p = 0; p < kSheetPositions; ++p) {
        auto* picture = make_label(this, QStringLiteral("barcode_picture_%1").arg(p));
        picture->setAlignment(Qt::AlignCenter);
        // The labels have no handlers of their own: hovering and double clicks on a picture reach
        // eventFilter through this.
        picture->installEventFilter(this);
        auto* caption = make_label(this, QStringLiteral("barcode_caption_%1").arg(p));
        caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        auto* cell = new QVBoxLayout;
        cell->setSpacing(2);
        cell->addWidget(picture, 0, Qt::AlignHCenter);
        cell->addWidget(caption, 0, Qt::AlignHCenter);
        // Positions run down the first column, then down the second: with four rows, position 5
        // goes to row 1 of column 1, counted from 0.
        page->addLayout(cell, p % kSheetRows, p / kSheetRows);
        barcode_pictures_[p] = picture;
        barcode_captions_[p] = caption;
    }
    root->addLayout(page);

    page_label_ = make_label(this, QStringLiteral("page_label"));
    page_label_->setAlignment(Qt::AlignCenter);
    root->addWidget(page_label_);

    html_sheet_button_ = make_button(this, "html_sheet_button", QString());
    html_sheet_button_->setIcon(page_icon());
    html_sheet_button_->setIconSize(QSize(24, 24));
    html_sheet_button_->setToolTip(kSheetButtonHint);
    pdf_button_ = make_button(this, "pdf_button", QStringLiteral("Save as PDF..."));
    print_button_ = make_button(this, "print_button", QStringLiteral("Print..."));
    next_button_ = make_button(this, "next_button", QStringLiteral("&Next >>>"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(html_sheet_button_);
    buttons->addWidget(pdf_button_);
    buttons->addWidget(print_button_);
    buttons->addStretch();
    buttons->addWidget(next_button_);
    root->addLayout(buttons);

    // The hints are children of the window but in no layout, so show_hint can move them freely
    // over the grid.
    left_arrow_hint_ = make_label(this, QStringLiteral("left_arrow_hint"));
    left_arrow_hint_->setPixmap(hint_picture(true));
    right_arrow_hint_ = make_label(this, QStringLiteral("right_arrow_hint"));
    right_arrow_hint_->setPixmap(hint_picture(false));
    for (QLabel* hint : {left_arrow_hint_, right_arrow_hint_}) {
        hint->setFixedSize(kHintWidth, kHintHeight);
        // A hint that the mouse enters hides itself, by way of eventFilter.
        hint->installEventFilter(this);
        hint->hide();
    }
    // Moving onto anything else hides the hints.
    for (QWidget* w : std::initializer_list<QWidget*>{this, page_label_, html_sheet_button_,
                                                      pdf_button_, print_button_, next_button_})
        w->installEventFilter(this);

    connect(html_sheet_button_, &QPushButton::clicked, this,
            [this] { while_working(&PrintConfigurationWindow::html_requested); });
    connect(pdf_button_, &QPushButton::clicked, this,
            [this] { while_working(&PrintConfigurationWindow::pdf_requested); });
    connect(print_button_, &QPushButton::clicked, this,
            [this] { while_working(&PrintConfigurationWindow::print_requested); });
    // The window is hidden before page_dismissed goes out, so it is already off the screen when
    // the caller ends its wait and fills in the next page. The flag is for showEvent.
    connect(next_button_, &QPushButton::clicked, this, [this] {
        next_pressed_ = true;
        hide_hints();
        hide();
        emit page_dismissed();
    });

    // Must follow the creation of the hints, because hide_positions hides them too.
    hide_positions();
    next_button_->show();
}

void PrintConfigurationWindow::prepare_sheet(const SheetHeader& header, int widest_picture,
                                             const QStringList& captions) {
    customer_label_->setText(header.customer);
    sheet_name_label_->setText(header.sheet_name);
    date_label_->setText(header.date);
    // Every position has room for the widest picture and caption of the
    // sheet, so no page changes the window's size or moves its buttons.
    const QFontMetrics caption = barcode_captions_[0]->fontMetrics();
    // Starts from the picture and grows with the captions: with a widest picture of 200 pixels and
    // a caption of 230, both columns get 230.
    int widest = widest_picture;
    for (const QString& c : captions) widest = std::max(widest, caption.horizontalAdvance(c));
    // The 2 is the spacing between picture and caption set on each cell in the constructor.
    const int height = kProgrammingPictureHeight + 2 + caption.height();
    for (int c = 0; c < 2; ++c) page_grid_->setColumnMinimumWidth(c, widest);
    for (int r = 0; r < kSheetRows; ++r) page_grid_->setRowMinimumHeight(r, height);
    // Comes after the minimum sizes are set, so that the centring can take them into account.
    center_on_screen(this);
}

void PrintConfigurationWindow::while_working(void (PrintConfigurationWindow::*request)()) {
    // Nothing else starts while a sheet is written or a browser is awaited.
    const std::initializer_list<QPushButton*> buttons = {html_sheet_button_, pdf_button_,
                                                         print_button_, next_button_};
    // Created before the buttons are disabled, because disabling the focused one makes Qt move the
    // focus away, and destroyed at the end of the function, after they are enabled again.
    const FocusReturn focus_back;
    for (QPushButton* b : buttons) b->setEnabled(false);
    // A directly connected handler runs inside this call, message boxes and previews included, so
    // the buttons stay disabled until it has returned.
    emit(this->*request)();
    for (QPushButton* b : buttons) b->setEnabled(true);
}

void PrintConfigurationWindow::show_page(const SheetPage& page) {
    // Clears everything first: a page that uses fewer positions than the one before must not keep
    // the old barcodes in the rest.
    hide_positions();
    // Kept as a copy, so current_page() gives the HTML writer the page the user is looking at.
    page_ = page;
    customer_label_->setText(page.customer);
    sheet_name_label_->setText(page.sheet_name);
    date_label_->setText(page.date);
    page_label_->setText(page.page_label);
    for (int p = 0; p < kSheetPositions; ++p) {
        const SheetPosition& position = page.positions[static_cast<std::size_t>(p)];
        if (!position.shown) continue;
        QPixmap pm;
        // A picture that is present but cannot be read as a BMP is treated like an empty one.
        if (position.picture.isEmpty() || !pm.loadFromData(position.picture, "BMP")) {
            // Nothing was drawn for this command: a blank of a barcode's size.
            pm = QPixmap(kBlankPictureWidth, kProgrammingPictureHeight);
            pm.fill(Qt::white);
        }
        barcode_pictures_[p]->setPixmap(pm);
        // The label is exactly as large as its picture, so hovering begins at the picture's edge
        // and show_hint can place the hint by the label's geometry.
        barcode_pictures_[p]->setFixedSize(pm.size());
        barcode_pictures_[p]->show();
        barcode_captions_[p]->setText(position.caption);
        barcode_captions_[p]->show();
    }
}

void PrintConfigurationWindow::hide_positions() {
    for (int p = 0; p < kSheetPositions; ++p) {
        // Hidden positions keep their place, so the columns do not move.
        keep_place_when_hidden(barcode_pictures_[p]);
        keep_place_when_hidden(barcode_captions_[p]);
        barcode_pictures_[p]->hide();
        barcode_captions_[p]->hide();
    }
    // A hint left standing would point at a picture that is now hidden.
    hide_hints();
}

// Pictures are looked up first and return from inside the loop, so entering one never reaches the
// line that hides the hints. Only a double click on a picture is consumed here; other events go on
// to QDialog.
bool PrintConfigurationWindow::eventFilter(QObject* watched, QEvent* event) {
    for (int p = 0; p < kSheetPositions; ++p) {
        if (watched != barcode_pictures_[p]) continue;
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

// Closing would hide the window without page_dismissed, and the caller's loop would wait on with
// nothing on the screen. Next calls hide(), which does not pass through here.
void PrintConfigurationWindow::closeEvent(QCloseEvent* event) { event->ignore(); }

// For the first page next_pressed_ is still false, and the focus stays where Qt puts it.
void PrintConfigurationWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The next page opens with the focus where the user left it, on Next,
    // not on the first button, which writes a page.
    if (next_pressed_) next_button_->setFocus(Qt::OtherFocusReason);
}

// Copies what the label shows, so a position without a barcode gives the white blank. The inner
// block ends the busy cursor before the beep.
void PrintConfigurationWindow::copy_to_clipboard(int position) {
    {
        BusyCursor busy;
        clipboard_.set_image(barcode_pictures_[position]->pixmap().toImage());
    }
    prompt_.beep();
}

void PrintConfigurationWindow::show_hint(int position) {
    const QLabel* picture = barcode_pictures_[position];
    if (picture->isHidden()) return;
    // Relative to the window, which is the parent of pictures and hints alike, so the hint can be
    // moved by these numbers without conversion.
    const QRect r = picture->geometry();
    // The left column has its hint to the right of the picture, with the bottom edges level. The
    // other hint is hidden first, so the two are not shown together.
    if (position < kSheetRows) {
        right_arrow_hint_->hide();
        left_arrow_hint_->move(r.x() + r.width(), r.y() + r.height() - kHintHeight);
        left_arrow_hint_->show();
        left_arrow_hint_->raise();
    } else {
        left_arrow_hint_->hide();
        // Five sixths of the picture's width, so that the hint ends where
        // the picture begins and never covers it.
        const int width = r.width() - r.width() / 6;
        // Drawn again only when the width differs from the last one used, not on each mouse event.
        if (right_arrow_hint_->width() != width) {
            right_arrow_hint_->setPixmap(hint_picture(false, width));
            right_arrow_hint_->setFixedWidth(width);
        }
        // The same integer division as in the width makes the hint end exactly at the picture's
        // left edge: for a picture 250 wide, 250 / 6 is 41, the hint is 209 wide and starts at x -
        // 209.
        right_arrow_hint_->move(r.x() - r.width() + r.width() / 6,
                                r.y() + r.height() - kHintHeight);
        right_arrow_hint_->show();
        right_arrow_hint_->raise();
    }
}

void PrintConfigurationWindow::hide_hints() {
    left_arrow_hint_->hide();
    right_arrow_hint_->hide();
}

}  // namespace quayline
