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
    // The sheet button: write the page on display as an HTML sheet.
    void html_requested();
    // "Save as PDF...": write every page of the sheet into one PDF file.
    void pdf_requested();
    // "Print...": every page of the sheet to a printer, through its preview.
    void print_requested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void hide_positions();
    void while_working(void (PrintConfigurationWindow::*request)());
    void copy_to_clipboard(int position);
    void show_hint(int position);
    void hide_hints();

    Prompt& prompt_;
    ImageClipboard& clipboard_;
    SheetPage page_;
    std::array<QLabel*, kSheetPositions> barcode_pictures_{};
    std::array<QLabel*, kSheetPositions> barcode_captions_{};
    QLabel* customer_label_ = nullptr;
    QLabel* sheet_name_label_ = nullptr;
    QLabel* date_label_ = nullptr;
    QLabel* page_label_ = nullptr;
    QLabel* left_arrow_hint_ = nullptr;
    QLabel* right_arrow_hint_ = nullptr;
    QGridLayout* page_grid_ = nullptr;
    QPushButton* html_sheet_button_ = nullptr;
    QPushButton* pdf_button_ = nullptr;
    QPushButton* print_button_ = nullptr;
    QPushButton* next_button_ = nullptr;
    bool next_pressed_ = false;
};

}  // namespace quayline
