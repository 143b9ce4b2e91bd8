#pragma once

#include "base/prompt.h"
#include "core/app_state.h"
#include "platform/browser_launcher.h"
#include "platform/image_clipboard.h"
#include "sheets/locate_browser_dialog.h"

namespace quayline {

class MainWindow;

// The sheets' part of the main window: Print Configuration and the exit
// flow's offer to remove the sheet folders of this run.
class SheetWindows {
public:
    SheetWindows(AppState& state, Prompt& prompt);

    void print_configuration(MainWindow& window);
    void offer_sheet_removal(MainWindow& window);

private:
    AppState& state_;
    Prompt& prompt_;
    QString program_folder_;
    ProcessBrowserLauncher browser_launcher_;
    QtImageClipboard clipboard_;
    DialogBrowserLocator browser_locator_;
};

}  // namespace quayline
