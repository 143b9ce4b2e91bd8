#pragma once

#include "base/result.h"
#include "catalogue/terminal_catalogue.h"

class QPrinter;

namespace quayline {

// Prints "Base Station CONNECTION LIST": a title, the month of the catalogue's
// last update, a framed table of 46 terminals a page and the page number,
// laid out in millimetres from the printable area's top left corner. Prints
// the list as many times as copies were asked and the printer does not make
// itself. Fails when the printer cannot be started or a page added.
Status print_connection_list(QPrinter& printer, const TerminalCatalogue& catalogue);

}  // namespace quayline
