/*
 * Checks the words of a printed sheet: numbered captions, dialog settings and footer texts.
 * Captions are made from the finished command list together with the image, so a byte write can
 * show its value in readable form, while a bit command already names its setting. The image must
 * be the one the list was built from, and the RS485 mode must be passed along, because one cell
 * changes its meaning with it.
 */
#include "sheets/command_words.h"

#include <gtest/gtest.h>

#include "core/param_table.h"
#include "sheets/command_list.h"
#include "sheets/pdf_sheet.h"

namespace quayline {
namespace {

// The captions of a whole sheet, numbered in list order, with the values the
// dialogs show for the cells each byte write sets.
TEST(CommandWords, everyCaptionIsNumberedAndEveryByteWriteNamesItsValue) {
    ConfigImage image;
    const auto cells = default_configuration();
    for (int a = 0; a < kDefaultCfgSize; ++a) image.set(a, cells[a]);
    // The pairs are address and value. Between them they bring out different ways to show a value:
    // a key name, a character, a duration, a plain number and a scancode.
    const std::pair<int, int> changes[] = {
        {0x00, 12},          // terminal 12
        {0x01, 6},           // UK keyboard
        {0x02, 2},           // STX
        {0x03, 'A'},         //
        {0x12, 0x80 | 13},   // CR, bit 7 not programmed
        {0x13, 0x4D},        // 1200 baud
        {0x14, 10},          // LF
        {0x1B, 12},          // a length no dialog shows
        {0x2E, 0x03},        // Caps Lock
        {0x2F, 5},           // 25 ms
        {0x32, 0x80 | 'A'},  // scancode substitution: A
        {0x33, 0x1C},        // becomes scancode 1C
        {0x34, 'B'},         // character substitution: B
        {0x35, 'b'},         // becomes b
    };
    for (const auto& [address, value] : changes) image.set(address, value);
    // The 3 two cells after the 0 makes the function a move and not a delete. Mask data is shown
    // in hexadecimal, so "X" reads 0x58.
    const int masks[] = {0, 'X', 3, 254, 254, 254, 254, 254, 255};
    for (int i = 0; i < 9; ++i) image.set(0x5B + i, masks[i]);

    QStringList commands = build_command_list(image, 0x5B + 9);
    // The enclosing commands must be in the list before it is numbered, since they take the
    // numbers 1 and 26.
    apply_sheet_options(commands, false, rs485_print_options(image));
    // Bit 7 of the old cell decides how the new one is read. Cell 0x32 has it set, so 0x1C in 0x33
    // shows as "1C Hex"; cell 0x34 has it clear, so 0x35 shows as the character "b". The bit
    // itself stays out of the shown value: 0x8D in cell 0x12 reads CR, as 13 would.
    EXPECT_EQ(numbered_captions(commands, image, false),
              (QStringList{"1. Configure Base",
                           "2. Return to Default",
                           "3. Terminal number: 12",
                           "4. Keyboard type: UK",
                           "5. Preamble 1: STX",
                           "6. Preamble 2: A",
                           "7. End msg ctrl code: CR",
                           "8. 1200 Baud",
                           "9. End msg ctrl code RS232: LF",
                           "10. 2/5I Length 1: 12",
                           "11. CapsLock active",
                           "12. Inter character delay: 25 ms",
                           "13. Char/Scancode Subs.1",
                           "14. Char. substitution 1:Old: A",
                           "15. Char. substitution 1:New: 1C Hex",
                           "16. Char. substitution 2:Old: B",
                           "17. Char. substitution 2:New: b",
                           "18. Move and Replace",
                           "19. Mask data 1: 0x58",
                           "20. Mask data 2: 0x03",
                           "21. End Mask 1",
                           "22. End Mask 2",
                           "23. End Mask 3",
                           "24. End Mask 4",
                           "25. End Mask 5",
                           "26. End Configure Base"}));
}

// An RS485 slave keeps its identifier in the keyboard's end-of-message cell:
// the sheet names it so, where a master or a keyboard base has a key there.
TEST(CommandWords, theEndOfMessageCellOfAnRs485SlaveIsItsIdentifier) {
    struct Case {
        bool rs485_mode;
        int options;  // cell 0x26
        const char* caption;
        const char* info_line;
    };
    // The identifier needs two conditions at once: RS485 mode, and bit 5 of cell 0x26 clear. The
    // second case has the mode but is a master, so 5 is still the END key.
    const Case cases[] = {
        {false, 0x00, "2. End msg ctrl code: END", "Keyboard end of message: END"},
        {true, 0x20, "2. End msg ctrl code: END", "Keyboard end of message: END"},
        {true, 0x00, "2. RS485 slave identifier: 5", "RS485 slave identifier: 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        ConfigImage image;
        const auto cells = default_configuration();
        for (int a = 0; a < kDefaultCfgSize; ++a) image.set(a, cells[a]);
        image.set(0x12, 5);
        image.set(0x26, c.options);
        // No sheet options are applied here, so the return to default is number 1 and cell 0x12,
        // the lowest changed address, is number 2.
        const QStringList commands = build_command_list(image, kDefaultCfgSize);
        const QStringList captions = numbered_captions(commands, image, c.rs485_mode);
        EXPECT_TRUE(captions.contains(QLatin1String(c.caption)))
            << captions.join('\n').toStdString();
        QStringList lines;
        // The dialogs label the key differently from the sheet, but both have to switch to the
        // identifier under the same conditions.
        for (const SettingWords& s : dialog_settings(image, c.rs485_mode))
            lines << s.label + QStringLiteral(": ") + s.value;
        EXPECT_TRUE(lines.contains(QLatin1String(c.info_line))) << lines.join('\n').toStdString();
    }
}

TEST(CommandWords, theFooterNamesWhatItHasAndTheFileAsSaved) {
    EXPECT_EQ(printed_footer_text({QStringLiteral("Acme"), QStringLiteral("North"),
                                   QStringLiteral("03-07-2026"), QStringLiteral("north.cfg")}),
              QStringLiteral("Acme  |  North  |  03-07-2026  |  north.cfg"));
    // An empty part takes its separator with it, so no bar stands at the start of the line.
    EXPECT_EQ(printed_footer_text({QString(), QString(), QStringLiteral("03-07-2026"),
                                   QStringLiteral("north.cfg")}),
              QStringLiteral("03-07-2026  |  north.cfg"));
    EXPECT_EQ(printed_page_text(2, 3), QStringLiteral("page 2 of 3"));
    EXPECT_EQ(config_file_text(QStringLiteral("/home/t/north.cfg"), false),
              QStringLiteral("north.cfg"));
    // The folder is left out, and the note tells a reader that the sheet may differ from the file
    // on disk.
    EXPECT_EQ(config_file_text(QStringLiteral("/home/t/north.cfg"), true),
              QStringLiteral("north.cfg (with unsaved changes)"));
    EXPECT_EQ(config_file_text(QString(), false), QStringLiteral("no configuration file"));
}

}  // namespace
}  // namespace quayline
