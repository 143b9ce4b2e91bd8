#pragma once

#include <QDialog>
#include <array>

#include "base/prompt.h"
#include "platform/image_clipboard.h"
#include "sheets/sheet_pages.h"

class QGridLayout;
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

    // Sets the header of the sheet and sizes the window, once, for the
    // widest picture and caption of any of its pages; centres it.
    void prepare_sheet(const SheetHeader& header, int widest_picture, const QStringList& captions);
    // Puts a page on display: the header, the page label, and the positions
    // in use with their pictures (a blank one where none was drawn).
    void show_page(const SheetPage& page);

    // The page on display, as the HTML writer takes it.
    const SheetPage& current_page() const { return page_; }
    int sheet_page_number() const { return page_.page_number; }

    void reject() override {}  // no close box, no Escape: only Next ends a page

signals:
    void page_dismissed();
    // Cmd_Prt_Sheet_Word: write the page on display as an HTML sheet.
    void html_requested();
    // "Save as PDF...": write every page of the sheet into one PDF file.
    void pdf_requested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void hide_positions();
    void while_working(void (PrintConfigurationWindow::*request)());
    void copy_to_clipboard(int position);
    void show_hint(int position);
    void hide_hints();

    Prompt& prompt_;
    ImageClipboard& clipboard_;
    SheetPage page_;
    std::array<QLabel*, kSheetPositions> pic_bar_cfg_{};
    std::array<QLabel*, kSheetPositions> lbl_prt_cfg_{};
    QLabel* lbl_sheet_user_ = nullptr;
    QLabel* lbl_sheet_name_ = nullptr;
    QLabel* lbl_sheet_date_ = nullptr;
    QLabel* lbl_page_ = nullptr;
    QLabel* pic_dblclk_left_ = nullptr;
    QLabel* pic_dblclk_right_ = nullptr;
    QGridLayout* page_grid_ = nullptr;
    QPushButton* Cmd_Prt_Sheet_Word_ = nullptr;
    QPushButton* cmd_pdf_prt_cfg_ = nullptr;
    QPushButton* cmd_cancel_prt_cfg_ = nullptr;
};

}  // namespace quayline
