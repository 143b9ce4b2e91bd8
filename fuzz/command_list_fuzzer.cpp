// Random 256-cell images (some cells left empty, any size in use) through the
// sheet's command list and every command's barcode data: no crash, no
// sanitizer report, and the list is one a base can be programmed from. Every
// command is of a known kind with its numbers inside 0..255, in address
// order inside the cells in use; a byte write writes what the cell holds; and
// every command's data is accepted by the Code 128 encoder and fits the
// widest picture a sheet makes room for.
#include <QStringList>
#include <QStringView>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/config_image.h"
#include "core/memory_map.h"
#include "fuzz_check.h"
#include "fuzz_input.h"
#include "sheets/barcode_data.h"
#include "sheets/barcode_picture.h"
#include "sheets/command_list.h"
#include "sheets/sheet_pages.h"

namespace {

using namespace quayline;

using fuzz::Input;

// A decimal field of 0..255 without sign or leading blanks; -1 otherwise.
int byte_field(QStringView text) {
    if (text.isEmpty() || text.size() > 3 || (text.size() > 1 && text[0] == QLatin1Char('0')))
        return -1;
    int v = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return -1;
        v = v * 10 + (c.unicode() - '0');
    }
    return v <= 255 ? v : -1;
}

// Every command any list may hold, the program's own framing included.
void check_barcode(const QString& command) {
    FUZZ_CHECK(command.endsWith(QLatin1Char('|')));
    const CommandBarcode c = command_barcode(command);
    FUZZ_CHECK(c.known_kind);
    FUZZ_CHECK(c.barcode.ok());
    FUZZ_CHECK(!c.caption.isEmpty() && command_caption(command) == c.caption);
    const QString& data = *c.barcode;
    FUZZ_CHECK(!data.isEmpty() && data.size() <= kProgrammingDataLongest);
    // The symbol the sheet draws holds that data, a character for each.
    FUZZ_CHECK(is_code128_encodable(data) && command_symbol_length(command) == data.size());
}

// What check_barcode checks depends on a command's text alone, and most
// commands come back input after input: each is checked once a run. The
// texts checked are kept as 64-bit hashes in a table made once, so that a
// run keeps no memory an input allocated (libFuzzer would take that for a
// leak and look for it at length); once the table is full, every command is
// checked again.
bool first_time(const QString& command) {
    constexpr std::size_t kSlots = std::size_t(1) << 20;
    static std::vector<quint64> seen(kSlots, 0);
    static std::size_t count = 0;
    const quint64 hash = qHash(command, 0x5eed) | 1;  // 0 marks a free slot
    for (std::size_t i = hash & (kSlots - 1);; i = (i + 1) & (kSlots - 1)) {
        if (seen[i] == hash) return false;
        if (seen[i] != 0) continue;
        if (count >= kSlots / 2) return true;
        seen[i] = hash;
        ++count;
        return true;
    }
}

void check_barcode_once(const QString& command) {
    if (first_time(command)) check_barcode(command);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    const int cfg_size = ((in.next() << 8) | in.next()) % (cells::kCellCount + 1);
    const int options = in.next();
    // With bit 3 of the options, a zero byte leaves its cell empty, as a
    // short file does.
    const bool zero_is_empty = (options & 8) != 0;
    ConfigImage image;
    for (int a = 0; a < cells::kCellCount && in.more(); ++a) {
        const int v = in.next();
        if (!(zero_is_empty && v == 0)) image.set(a, v);
    }

    const QStringList list = build_command_list(image, cfg_size);
    FUZZ_CHECK(!list.isEmpty() && list.front() == kReturnToDefaultCommand);
    int last_address = 0;
    for (qsizetype i = 1; i < list.size(); ++i) {
        const QString& command = list[i];
        // Views, not copies: a whole image makes hundreds of commands.
        // At least four fields; the fourth runs to the next comma or the end.
        std::array<QStringView, 4> fields;
        qsizetype from = 0;
        for (std::size_t f = 0; f < fields.size(); ++f) {
            qsizetype comma = command.indexOf(QLatin1Char(','), from);
            if (f + 1 == fields.size() && comma < 0) comma = command.size();
            FUZZ_CHECK(comma >= 0);
            fields[f] = QStringView(command).sliced(from, comma - from);
            from = comma + 1;
        }
        const QStringView kind = fields[0];
        FUZZ_CHECK(kind == QLatin1String("1") || kind == QLatin1String("4"));
        const int address = byte_field(fields[1]);
        const int second = byte_field(fields[2]);
        const int third = byte_field(fields[3]);
        FUZZ_CHECK(address >= 0 && second >= 0 && third >= 0);
        FUZZ_CHECK(address < cfg_size && address >= last_address);
        last_address = address;
        if (kind == QLatin1String("4")) {
            // A byte write: the count is one, the value the cell's (the
            // seventh bit of a scancode flag is programmed on its own).
            FUZZ_CHECK(third == 1);
            FUZZ_CHECK(second == image.value(address) ||
                       second == (image.value(address) & cells::kSevenBits));
        } else {
            // A bit change: an AND mask, then the field's bits as the cell
            // holds them, where the mask clears.
            const int field = 0xFF & ~second;
            const int cell = image.value(address);
            FUZZ_CHECK((third & ~field) == 0);
            FUZZ_CHECK(third == (cell & field) || third == (cell & cells::kSevenBits & field));
        }
        check_barcode_once(command);
    }

    // The sheet's framing and its pages keep every command drawable.
    QStringList sheet = list;
    apply_sheet_options(sheet, (options & 1) != 0, {(options & 2) != 0, (options & 4) != 0});
    for (const QString& command : sheet) check_barcode_once(command);
    FUZZ_CHECK(widest_sheet_picture(sheet) <= kBlankPictureWidth);
    const std::vector<ComposedPage> pages = compose_sheet_pages(sheet);
    FUZZ_CHECK(static_cast<int>(pages.size()) == sheet_page_count(static_cast<int>(sheet.size())));
    int next = 0;
    for (const ComposedPage& page : pages) {
        FUZZ_CHECK(!page.positions.empty() &&
                   static_cast<int>(page.positions.size()) <= kSheetPositions);
        for (const PagePosition& p : page.positions) FUZZ_CHECK(p.command == next++);
    }
    FUZZ_CHECK(next == sheet.size());
    return 0;
}
