#pragma once

#include <QDate>
#include <QString>
#include <functional>

#include "base/prompt.h"
#include "core/app_state.h"
#include "platform/browser_launcher.h"
#include "platform/image_clipboard.h"
#include "sheets/barcode_data.h"
#include "sheets/html_sheet_writer.h"

class QWidget;

namespace quayline {

// Is any printer installed?
bool any_printer_installed();

// What the sheet windows need from the program around them.
struct SheetServices {
    QString program_folder;  // sheet folders, "ExplorerPath.ini", the work picture
    BrowserLauncher& launcher;
    ImageClipboard& clipboard;
    BrowserLocator& locator;
    std::function<QDate()> today = [] { return QDate::currentDate(); };
    std::function<bool()> printer_installed = any_printer_installed;
    QWidget* parent = nullptr;
};

// The main window's "&Print Configuration": builds the command list, asks
// for the sheet header, and shows the barcodes eight to a page, returning
// when the last page has been dismissed.
void print_configuration(AppState& state, Prompt& prompt, const SheetServices& services);

// Tells the user a command the encoders refused: its kind's title, the
// encoder's words, no icon, an OK button.
void tell_refused_command(Prompt& prompt, const CommandRefusal& refusal);

// The exit flow's offer to remove the sheet folders of this run.
void offer_sheet_removal(const AppState& state, Prompt& prompt, const QString& program_folder,
                         QWidget* parent = nullptr);

}  // namespace quayline
