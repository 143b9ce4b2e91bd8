#pragma once

#include <QDialog>
#include <array>
#include <functional>

#include "platform/image_clipboard.h"
#include "platform/prompt.h"
#include "sheets/html_sheet.h"

class QLabel;
class QPushButton;

namespace quayline {

// "Base Station configuration sheet": one page of programming barcodes, four
// down each column, with the sheet header and the page label. "&Next >>>"
// hides it, which lets the composer go on to the next page.
class PrintConfigurationWindow : public QDialog {
    Q_OBJECT
public:
    PrintConfigurationWindow(Prompt& prompt, ImageClipboard& clipboard, QWidget* parent = nullptr);

    void set_header(const QString& customer, const QString& sheet_name, const QString& date);
    void set_page(int page_number, const QString& label);
    // Shows a picture (bitmap file bytes; empty for a blank one) and its caption.
    void show_position(int position, const QByteArray& bitmap, const QString& caption);
    void hide_positions();

    // The page on display, as the HTML writer takes it.
    SheetPage current_page() const;
    int sheet_page_number() const { return sheet_page_number_; }

    // What Cmd_Prt_Sheet_Word does with the page on display.
    void set_write_html(std::function<void()> write) { write_html_ = std::move(write); }

    void reject() override {}  // no close box, no Escape: only Next ends a page

signals:
    void page_dismissed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void copy_to_clipboard(int position);
    void show_hint(int position);
    void hide_hints();

    Prompt& prompt_;
    ImageClipboard& clipboard_;
    std::function<void()> write_html_;
    int sheet_page_number_ = 0;
    std::array<QLabel*, kSheetPositions> pic_bar_cfg_{};
    std::array<QLabel*, kSheetPositions> lbl_prt_cfg_{};
    std::array<QByteArray, kSheetPositions> bitmaps_;
    QLabel* lbl_sheet_user_ = nullptr;
    QLabel* lbl_sheet_name_ = nullptr;
    QLabel* lbl_sheet_date_ = nullptr;
    QLabel* lbl_page_ = nullptr;
    QLabel* pic_dblclk_left_ = nullptr;
    QLabel* pic_dblclk_right_ = nullptr;
    QPushButton* Cmd_Prt_Sheet_Word_ = nullptr;
    QPushButton* cmd_cancel_prt_cfg_ = nullptr;
};

}  // namespace quayline
