/*
 * Runs the cable index, cable pictures, word-processor list and catalogue password against small
 * files with known contents. A test that needs files makes its own temporary folder, so none sees
 * what another wrote. Lookups are checked by the labels they return and by the kind of failure,
 * which separates a wrong cable name from an absent index. Pictures are checked by a round trip,
 * from .bmp to .bxx and back. The password test also changes the process environment, and clears
 * its variable before and after use.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "catalogue/cable_index.h"
#include "catalogue/cable_picture.h"
#include "catalogue/catalogue_password.h"
#include "catalogue/terminal_word_list.h"
#include "support/temp_files.h"

namespace quayline {
namespace {

// Builds an index line of 23 fields: the name, the keyboard and system pictures, then twenty
// labels numbered 0 to 19. The tests expect labels 0 to 5 in keyboard, 6 to 11 in system and 12 to
// 19 in base, so a label's number shows at once whether it landed in the right place.
QByteArray cable_line(const char* name, const char* keyboard, const char* label) {
    QByteArray line = QByteArray(name) + "," + keyboard + ",DB9.BMP";
    for (int i = 0; i < 20; ++i) line += "," + QByteArray(label) + QByteArray::number(i);
    return line + "\r\n";
}

TEST(CableIndex, findsTheLastLineOfTheCableAndSkipsBracketLines) {
    test::TempFiles files;
    // V-050 stands between the two V-05 lines to show that the whole name is compared, not its
    // beginning. The second V-05 line has no keyboard picture, so an empty result proves that
    // nothing is carried over from the first.
    files.write(QStringLiteral("cables.yxx"), "[CABLES]\r\n" + cable_line("V-05", "DIN5.BMP", "A") +
                                                  cable_line("V-050", "X.BMP", "Z") +
                                                  cable_line("V-05", "", "B") +
                                                  "V-06,K.BMP,S.BMP,1,2\r\n");
    const auto c = find_cable(files.path(QString()), QStringLiteral("V-05"));
    ASSERT_TRUE(c.ok());
    EXPECT_EQ(c->keyboard_picture, QString());
    EXPECT_EQ(c->system_picture, QStringLiteral("DB9.BMP"));
    EXPECT_EQ(c->keyboard[0], QStringLiteral("B0"));
    EXPECT_EQ(c->system[5], QStringLiteral("B11"));
    EXPECT_EQ(c->base[7], QStringLiteral("B19"));

    // A short line leaves its missing labels empty; the last field runs to the end.
    const auto s = find_cable(files.path(QString()), QStringLiteral("V-06"));
    ASSERT_TRUE(s.ok());
    EXPECT_EQ(s->keyboard[1], QStringLiteral("2"));
    EXPECT_EQ(s->base[7], QString());
    // After the name and two empty pictures come twelve labels for keyboard and system, then nine
    // letters for the eight base places. The letters a to g fill base[0] to base[6], and base[7]
    // takes the rest with its comma, "h,i".
    EXPECT_EQ(split_cable_line(QStringLiteral("N,,,1,2,3,4,5,6,7,8,9,10,11,12,a,b,c,d,e,f,g,h,i"))
                  .base[7],
              QStringLiteral("h,i"));

    const auto missing = find_cable(files.path(QString()), QStringLiteral("V-99"));
    EXPECT_EQ(missing.reason(), QStringLiteral("Cable not available."));
    EXPECT_TRUE(missing.failure().is(Failure::Kind::BadInput));
}

// The empty line after the last line end, or any empty line, is no cable: an
// empty name finds none, even in an index holding a line without a name.
TEST(CableIndex, anEmptyNameIsNoCable) {
    const QByteArray index = "[CABLES]\r\n" + cable_line("K-27", "", "A") + "\r\n";
    EXPECT_FALSE(is_cable_line(QString()));
    EXPECT_FALSE(find_cable_in_index(index, QString()));
    EXPECT_FALSE(find_cable_in_index(index + cable_line("", "DIN5.BMP", "N"), QString()));
    // The empty line at the end does not hide the real cable before it; base[0] is the thirteenth
    // label, hence A12.
    EXPECT_EQ(find_cable_in_index(index, QStringLiteral("K-27"))->base[0], QStringLiteral("A12"));

    test::TempFiles files;
    files.write(QStringLiteral("cables.yxx"), index);
    const auto empty = find_cable(files.path(QString()), QString());
    EXPECT_EQ(empty.reason(), QStringLiteral("Cable not available."));
    EXPECT_TRUE(empty.failure().is(Failure::Kind::BadInput));
}

// No cables.yxx is written here. The failure is Failed rather than BadInput, since no other cable
// name would help.
TEST(CableIndex, missingIndexIsToldApart) {
    test::TempFiles files;
    const auto c = find_cable(files.path(QString()), QStringLiteral("V-05"));
    EXPECT_EQ(c.reason(), QStringLiteral("Cables file not available.Please check it out."));
    EXPECT_TRUE(c.failure().is(Failure::Kind::Failed));
}

TEST(CableIndex, fileNamesAreCutAtTheFirstDotAndFoundInAnyCase) {
    EXPECT_EQ(with_extension(QStringLiteral("Wiring.Rev.bmp"), QStringLiteral(".bxx")),
              QStringLiteral("Wiring.bxx"));
    EXPECT_EQ(with_extension(QStringLiteral("DIN5"), QStringLiteral(".bxx")),
              QStringLiteral("DIN5.bxx"));
    test::TempFiles files;
    const QString path = files.write(QStringLiteral("DIN5.BXX"), "x");
    // The name is asked for in small letters, but the path that comes back has the spelling used
    // on the disk.
    EXPECT_EQ(find_file_ignoring_case(files.path(QString()), QStringLiteral("din5.bxx")), path);
    // A name that leads out of the folder finds nothing, even though its last part matches a file
    // inside it.
    EXPECT_EQ(find_file_ignoring_case(files.path(QString()), QStringLiteral("../DIN5.BXX")),
              QString());
    EXPECT_EQ(find_file_ignoring_case(files.path(QString()), QStringLiteral("none.bxx")),
              QString());
}

TEST(CablePicture, bmpToBxxAndBackIsByteIdentical) {
    test::TempFiles files;
    QByteArray bmp("BM");
    // Seven shares no factor with 256, so the first 256 rounds produce each byte value once, zeros
    // and line ends included. A conversion that treated the picture as text would show up here.
    for (int i = 0; i < 300; ++i) bmp += static_cast<char>(i * 7);
    files.write(QStringLiteral("wiring.bmp"), bmp);
    ASSERT_TRUE(convert_cable_picture(files.path(QStringLiteral("wiring.bmp")),
                                      files.path(QStringLiteral("wiring.bxx")))
                    .ok());
    const QByteArray bxx = files.read(QStringLiteral("wiring.bxx"));
    EXPECT_EQ(static_cast<unsigned char>(bxx[0]), 0xBD);  // ~'B'
    // Only the first byte differs: 'B' is 0x42 and its complement is 0xBD. Complementing 0xBD
    // gives 0x42 again, which is why the same function also turns a .bxx back into a .bmp.
    EXPECT_EQ(bxx.mid(1), bmp.mid(1));
    ASSERT_TRUE(convert_cable_picture(files.path(QStringLiteral("wiring.bxx")),
                                      files.path(QStringLiteral("again.bmp")))
                    .ok());
    EXPECT_EQ(files.read(QStringLiteral("again.bmp")), bmp);
    EXPECT_EQ(*read_cable_picture(files.path(QStringLiteral("wiring.bxx"))), bmp);
    EXPECT_FALSE(convert_cable_picture(files.path(QStringLiteral("none.bmp")),
                                       files.path(QStringLiteral("none.bxx")))
                     .ok());
    // A source that cannot be read must not leave an empty picture under the new name.
    EXPECT_FALSE(QFile::exists(files.path(QStringLiteral("none.bxx"))));
}

TEST(WordList, dropsTheTagAndShortensPowerSupply) {
    const struct {
        const char *line, *out;
    } cases[] = {
        {"HP 700/60,18,V-12,QRB2/*01POWER SUPPLY REQUIRED, POWER SUPPLY REQUIRED",
         "HP 700/60,18,V-12,*01PWSR, POWER SUPPLY REQUIRED"},
        {"IBM PC/AT,1,V-01,QRB100/", "IBM PC/AT,1,V-01,"},
        {"IBM PC/AT,1,V-01,QRB100", "IBM PC/AT,1,V-01,"},
        {"SHORT,1", "SHORT,1"},
    };
    // The first case shows three rules at once: the slash in "HP 700/60" is no end of a tag,
    // "QRB2/" goes from the fourth field, and only the first "POWER SUPPLY REQUIRED" becomes PWSR.
    // A tag without its slash goes too, and a line of two fields stays as it is.
    for (const auto& c : cases)
        EXPECT_EQ(word_list_line(QString::fromLatin1(c.line)), QLatin1String(c.out)) << c.line;

    test::TempFiles files;
    files.write(QStringLiteral("terminal.txt"),
                "rem --- LAST UPDATED: 03-21-2025\r\nA,1,V-01,QRB2/X\r\n\r\nB,2,K-27,QRB100/\r\n");
    ASSERT_TRUE(write_word_list(files.path(QStringLiteral("terminal.txt")),
                                files.path(QStringLiteral("Wordlst.txt")))
                    .ok());
    // The heading row takes the place of the rem line, and the empty line between the two
    // terminals is dropped.
    EXPECT_EQ(files.read(QStringLiteral("Wordlst.txt")),
              "PC or Terminal model,Num.,Cables,Notes\r\nA,1,V-01,X\r\nB,2,K-27,\r\n");
}

TEST(CataloguePassword, environmentThenSettingsFileThenDefault) {
    test::TempFiles files;
    const QString settings = files.path(QStringLiteral("Quayline.ini"));
    // A value already set where the tests run would win over both the settings file and the
    // default, so it is cleared first.
    qunsetenv("QUAYLINE_CATALOGUE_PASSWORD");
    EXPECT_EQ(catalogue_password(settings), QStringLiteral("plumb"));
    files.write(QStringLiteral("Quayline.ini"),
                "[Files]\r\nLastFolder=/tmp\r\n[Catalogue]\r\nPassword=Tin42\r\n");
    EXPECT_EQ(catalogue_password(settings), QStringLiteral("Tin42"));
    // The settings file still holds its own password here, so this shows that the environment goes
    // first.
    qputenv("QUAYLINE_CATALOGUE_PASSWORD", "lead");
    EXPECT_EQ(catalogue_password(settings), QStringLiteral("lead"));
    qunsetenv("QUAYLINE_CATALOGUE_PASSWORD");

    // Case is ignored, but the whole word has to be there.
    EXPECT_TRUE(password_matches(QStringLiteral("PluMB"), QStringLiteral("plumb")));
    EXPECT_FALSE(password_matches(QStringLiteral("plum"), QStringLiteral("plumb")));
    EXPECT_FALSE(password_matches(QString(), QString()));
}

}  // namespace
}  // namespace quayline
