/*
 * Checks how a configuration image becomes the list of commands printed on a sheet.
 * build_command_list starts with the return to default, adds commands for parameter cells that
 * differ from their defaults in address order, and then walks the mask area from cell 91.
 * apply_sheet_options works in place on that finished list: it adds the enclosing commands and,
 * depending on its arguments, drops some others. The fixture starts from the defaults, so an
 * expected list shows just what its test has changed.
 */
#include "sheets/command_list.h"

#include <gtest/gtest.h>

#include "core/param_table.h"

namespace quayline {
namespace {

// The default configuration in a 97-cell image, ready to be edited.
class CommandList : public ::testing::Test {
protected:
    // Starting from the defaults matters: an unset cell reads as 0 and would give a command
    // wherever the default is another value.
    void SetUp() override {
        const auto cells = default_configuration();
        for (int a = 0; a < kDefaultCfgSize; ++a) image.set(a, cells[a]);
    }
    QStringList list() const { return build_command_list(image, cfg_size); }
    // The mask area from cell 91 on, the rest of the image as it was.
    void masks(const std::vector<int>& bytes) {
        // Cells after the given bytes keep their earlier content, so the bytes need their own
        // closing 255 unless the walk is to end with cfg_size.
        for (std::size_t i = 0; i < bytes.size(); ++i)
            image.set(91 + static_cast<int>(i), bytes[i]);
        // The size can grow but not shrink, so a short mask area still leaves the default cells in
        // use.
        cfg_size = std::max(cfg_size, 91 + static_cast<int>(bytes.size()));
    }

    ConfigImage image;
    int cfg_size = kDefaultCfgSize;
};

TEST_F(CommandList, defaultConfigurationGivesOnlyTheFramingCommands) {
    QStringList l = list();
    EXPECT_EQ(l, QStringList{QStringLiteral("0,0,Return to Default|")});
    // The second argument tells whether to leave out the return to default. The third is read from
    // the image, so it has to come from the same image as the list.
    apply_sheet_options(l, false, rs485_print_options(image));
    EXPECT_EQ(l, (QStringList{QStringLiteral("A,%FF%,Configure Base|"),
                              QStringLiteral("0,0,Return to Default|"),
                              QStringLiteral("A,%FF%,End Configure Base|")}));

    // A fresh list is needed, because the first one already has its enclosing commands.
    l = list();
    apply_sheet_options(l, true, rs485_print_options(image));
    EXPECT_EQ(l, (QStringList{QStringLiteral("A,%FF%,Configure Base|"),
                              QStringLiteral("A,%FF%,End Configure Base|")}));
}

TEST_F(CommandList, parameterRowsGiveOneCommandPerChangedSettingInAddressOrder) {
    image.set(0x02, 65);    // Preamble 1
    // A bit command carries an AND value that clears its field and an OR value that fills it. For
    // 0x1E, AND 63 clears the top two bits and OR 192 sets both, as 0xC6 & 0xC0 is 0xC0. For 0x13,
    // AND 248 clears the low three bits and OR 0 leaves them clear, as they are in 0x48.
    image.set(0x13, 0x48);  // 38400 baud, the rest default
    image.set(0x18, 0x28);  // ABC active, and the row after it has no option for 0x20
    image.set(0x1E, 0xC6);  // 4 minute pulsing scan
    EXPECT_EQ(list(), (QStringList{QStringLiteral("0,0,Return to Default|"),
                                   QStringLiteral("4,2,65,1,Preamble 1|"),
                                   QStringLiteral("1,19,248,0,38400 Baud|"),
                                   QStringLiteral("1,24,159,32,ABC active|"),
                                   QStringLiteral("1,30,63,192,4 Minute pulsing scan|")}));
}

TEST_F(CommandList, substitutionBit7AndTheEndMessageCell) {
    // Bit 7 and the low seven bits are compared with the defaults separately. 0xC1 therefore gives
    // a bit command with AND 127 and OR 128, and a byte write of 0x41, which is 65.
    image.set(50, 0x80 | 0x41);  // substitution 1 on, old character "A"
    image.set(52, 0x80);         // substitution 2 on, old character at its default
    image.set(18, 0x80 | 6);     // only bit 7 differs: nothing
    EXPECT_EQ(list(), (QStringList{QStringLiteral("0,0,Return to Default|"),
                                   QStringLiteral("1,50,127,128,Char/Scancode Subs.1|"),
                                   QStringLiteral("4,50,65,1,Char. substitution 1:Old|"),
                                   QStringLiteral("1,52,127,128,Char/Scancode Subs.2|")}));
    // Bit 7 is taken off before the value is written: the cell holds 141, and the command says 13.
    image.set(18, 0x80 | 13);
    EXPECT_TRUE(list().contains(QStringLiteral("4,18,13,1,End msg ctrl code|")));
}

TEST_F(CommandList, rs485MasterEnclosesTheSheetAndDropsTheInterTrackCommand) {
    struct Case {
        int cell38;
        const char* send_id;
    };
    // Bit 5 of cell 38 (0x20) makes the base a master, and bit 4 (0x10) tells whether it sends its
    // identifier. The last command but one clears bit 4 with AND 239 and puts in 0 or 16 to match.
    for (const Case c :
         {Case{0x20, "1,38,239,0,NOT SEND ID|"}, Case{0x30, "1,38,239,16,SEND ID|"}}) {
        image.set(38, c.cell38);
        // Cell 49 is changed so that the list has an inter-track command to lose; the assertion
        // below makes sure it was there before the options were applied.
        image.set(49, 5);
        QStringList l = list();
        ASSERT_TRUE(l.contains(QStringLiteral("4,49,5,1,Inter-Track character|")));
        apply_sheet_options(l, false, rs485_print_options(image));
        // The identifier command stands after the end of the base configuration but still inside
        // the RS485 pair.
        EXPECT_EQ(l, (QStringList{QStringLiteral("A,%MT%,ENTER/EXIT RS485|"),
                                  QStringLiteral("A,%FF%,Configure Base|"),
                                  QStringLiteral("0,0,Return to Default|"),
                                  QStringLiteral("A,%FF%,End Configure Base|"),
                                  QString::fromLatin1(c.send_id),
                                  QStringLiteral("A,%MT%,ENTER/EXIT RS485|")}))
            << c.cell38;
    }
    // In slave mode the cell-49 command stays.
    image.set(38, 0x10);
    // 0x10 leaves bit 5 clear, so neither the RS485 pair nor an identifier command is added,
    // whatever bit 4 says.
    QStringList l = list();
    apply_sheet_options(l, true, rs485_print_options(image));
    EXPECT_EQ(l, (QStringList{QStringLiteral("A,%FF%,Configure Base|"),
                              QStringLiteral("4,49,5,1,Inter-Track character|"),
                              QStringLiteral("A,%FF%,End Configure Base|")}));
}

TEST_F(CommandList, maskAreaWithFunctions) {
    // Mask 1: move and replace (0 with a non-zero two on), a delete (0 with
    // 0 two on), a swap; mask 2: insert a delay and insert a char; masks 3-5 empty.
    masks({0, 3, 5, 0, 4, 0, 8, 2, 1, 254, 128, 1, 176, 128, 2, 65, 254, 254, 254, 254, 255, 0x99});
    // Codes 0 and 128 have two labels each, and the byte two cells on decides. For the 0 at cell
    // 91 that byte is 5, a move; for the 0 at 94 it is 0, a delete. For the 128 at 101 it is 176,
    // a delay; for the one at 104 it is 65, a character. The 255 at cell 111 ends the walk, so the
    // 0x99 behind it gives no command.
    const QStringList l = list();
    // Leaves out the return to default, which heads the list whatever the masks hold.
    const QStringList masks_part = l.mid(1);
    EXPECT_EQ(masks_part, (QStringList{
                              QStringLiteral("4,91,0,1,Move and Replace|"),
                              QStringLiteral("4,92,3,1,Mask data 1|"),
                              QStringLiteral("4,93,5,1,Mask data 2|"),
                              QStringLiteral("4,94,0,1,Delete a char|"),
                              QStringLiteral("4,95,4,1,Mask data 1|"),
                              QStringLiteral("4,96,0,1,Mask data 2|"),
                              QStringLiteral("4,97,8,1,Swap chars.|"),
                              QStringLiteral("4,98,2,1,Mask data 1|"),
                              QStringLiteral("4,99,1,1,Mask data 2|"),
                              QStringLiteral("4,100,254,1,End Mask 1|"),
                              QStringLiteral("4,101,128,1,Insert a Dely|"),
                              QStringLiteral("4,102,1,1,Mask data 1|"),
                              QStringLiteral("4,103,176,1,Mask data 2|"),
                              QStringLiteral("4,104,128,1,Insert a char|"),
                              QStringLiteral("4,105,2,1,Mask data 1|"),
                              QStringLiteral("4,106,65,1,Mask data 2|"),
                              QStringLiteral("4,107,254,1,End Mask 2|"),
                              QStringLiteral("4,108,254,1,End Mask 3|"),
                              QStringLiteral("4,109,254,1,End Mask 4|"),
                              QStringLiteral("4,110,254,1,End Mask 5|"),
                          }));
}

TEST_F(CommandList, aFunctionCodeInsideAFunctionIsData) {
    // The 8 at cell 92 would swap characters if it stood first, but the function at 91 has claimed
    // the next two bytes as data. A 254 is not claimed that way: it follows the 64 at once and
    // still ends mask 1.
    masks({16, 8, 96, 64, 254, 254, 254, 254, 254, 255});
    EXPECT_EQ(list().mid(1), (QStringList{
                                 QStringLiteral("4,91,16,1,Delete a Block|"),
                                 QStringLiteral("4,92,8,1,Mask data 1|"),
                                 QStringLiteral("4,93,96,1,Mask data 2|"),
                                 QStringLiteral("4,94,64,1,Copy and Replace|"),
                                 QStringLiteral("4,95,254,1,End Mask 1|"),
                                 QStringLiteral("4,96,254,1,End Mask 2|"),
                                 QStringLiteral("4,97,254,1,End Mask 3|"),
                                 QStringLiteral("4,98,254,1,End Mask 4|"),
                                 QStringLiteral("4,99,254,1,End Mask 5|"),
                             }));
}

TEST_F(CommandList, the255ByteEndsTheListAtItsCell) {
    // The 255 at cell 94 ends the walk, and the 254 bytes behind it are passed over. No End Mask
    // command appears, although cfg_size covers those cells.
    masks({32, 1, 2, 255, 254, 254, 254, 254, 254, 255});
    EXPECT_EQ(list().mid(1), (QStringList{QStringLiteral("4,91,32,1,Move and Insert|"),
                                          QStringLiteral("4,92,1,1,Mask data 1|"),
                                          QStringLiteral("4,93,2,1,Mask data 2|")}));
}

TEST_F(CommandList, functionCodesInTheLastTwoCells) {
    // Nothing two cells on: the labels that hold without a delete or delay marker there.
    cfg_size = 256;
    // The 163 cells from 91 to 253 take the two data labels in turn and, being an odd number, end
    // on the first. The function code at 254 does not restart the turn, so 255 gets the second
    // label.
    for (int a = 91; a < 254; ++a) image.set(a, 7);  // data bytes, never an end
    image.set(254, 0);
    image.set(255, 0);
    QStringList l = list();
    EXPECT_EQ(l.last(), QStringLiteral("4,255,0,1,Mask data 2|"));  // 253 was a first data byte
    // The deciding byte would be cell 256, past the last one in use, so code 0 counts as a move
    // and not as a delete.
    EXPECT_EQ(l[l.size() - 2], QStringLiteral("4,254,0,1,Move and Replace|"));
    image.set(254, 128);
    l = list();
    EXPECT_EQ(l[l.size() - 2], QStringLiteral("4,254,128,1,Insert a char|"));
}

TEST_F(CommandList, emptyCellsReadAsZeroAndOnlyCellsInUseAreWalked) {
    ConfigImage empty;
    // With no cells in use none is compared, however far an empty cell is from its default.
    EXPECT_EQ(build_command_list(empty, 0), QStringList{QStringLiteral("0,0,Return to Default|")});
    // Cells 0 and 1 empty read as 0: both differ from their defaults.
    EXPECT_EQ(build_command_list(empty, 2),
              (QStringList{QStringLiteral("0,0,Return to Default|"),
                           QStringLiteral("4,0,0,1,Terminal number|"),
                           QStringLiteral("4,1,0,1,Keyboard type|")}));
}

TEST_F(CommandList, stateVersionFillsTheProgramsList) {
    AppState state;
    state.cfg_image = image;
    state.cfg_size = cfg_size;
    // The old entry must be replaced, not added to, when the list in the state is built again.
    state.printed_commands = QStringList{QStringLiteral("stale")};
    build_command_list(state);
    EXPECT_EQ(state.printed_commands, QStringList{QStringLiteral("0,0,Return to Default|")});
}

}  // namespace
}  // namespace quayline
