// The data installed beside the program: a catalogue a technician can use on
// first start, a drawing for every cable it names, pictures that decode.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSet>

#include "catalogue/cable_index.h"
#include "catalogue/cable_picture.h"
#include "catalogue/catalogue_files.h"
#include "catalogue/terminal_catalogue.h"
#include "support/temp_files.h"

namespace quayline {
namespace {

// QStringLiteral needs a string literal, so the build must define QUAYLINE_SOURCE_DATA_DIR with
// its quotes. The tests read that folder directly.
const QString kData = QStringLiteral(QUAYLINE_SOURCE_DATA_DIR);

QString data(const QString& name) { return QDir(kData).filePath(name); }

// A failed open is recorded but does not stop the test: the caller goes on with an empty array.
// The file is opened without the Text flag, so CR LF reaches the checks as two bytes.
QByteArray bytes(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

TEST(ShippedData, catalogueIsLargeSortedAndInTheWrittenForm) {
    const QByteArray raw = bytes(data(kCatalogueFileName));
    EXPECT_TRUE(raw.endsWith("\r\n"));
    // A CR LF pair holds exactly one LF, so equal counts mean no bare LF. "a\r\nb\n" would give 1
    // against 2 and fail.
    EXPECT_EQ(raw.count("\r\n"), raw.count('\n')) << "every line ends with CR LF";
    const auto c = read_catalogue(data(kCatalogueFileName));
    ASSERT_TRUE(c.ok());
    EXPECT_GE(c->records.size(), 60);
    EXPECT_FALSE(printed_date_line(c->last_updated).isEmpty()) << "a valid LAST UPDATED date";

    QSet<QString> tags, kinds, notes;
    QString previous;
    for (const TerminalRecord& r : c->records) {
        const std::string line = r.name.toStdString();
        // The comparison is strict, so a repeated name fails as well as a misplaced one. previous
        // starts out null, which equals the empty string, so an empty first name fails too.
        EXPECT_GT(r.name, previous) << line << ": names ascend, each once";
        previous = r.name;
        EXPECT_EQ(r.name, r.name.toUpper()) << line;
        bool number_ok = false;
        const int number = r.number.toInt(&number_ok);
        // toInt returns 0 when it cannot read the text, and 0 is within the range; without
        // number_ok a row with "ABC" for its number would pass.
        EXPECT_TRUE(number_ok && number >= 0 && number <= 255) << line;
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[VK]-\\d\\d$")).match(r.cable).hasMatch())
            << line;
        const TerminalNotes n = split_notes(r.rest);
        EXPECT_TRUE(n.tag == QLatin1String("QRB100") || n.tag == QLatin1String("QRB2")) << line;
        tags << n.tag;
        kinds << r.cable.left(2);
        notes << n.note_code;
    }
    // The loop has limited the tags to two spellings, so a size of 2 shows that both occur in the
    // catalogue.
    EXPECT_EQ(tags.size(), 2);
    EXPECT_EQ(kinds, (QSet<QString>{QStringLiteral("V-"), QStringLiteral("K-")}));
    EXPECT_TRUE(notes.contains(QStringLiteral("01")) && notes.contains(QStringLiteral("02")));
}

TEST(ShippedData, everyCableOfTheCatalogueHasItsLineAndPictures) {
    const auto c = read_catalogue(data(kCatalogueFileName));
    ASSERT_TRUE(c.ok());
    QSet<QString> cables;
    // Many terminals can share a cable; the set has each cable looked up once.
    for (const TerminalRecord& r : c->records) cables << r.cable;
    cables << QStringLiteral("K-27");  // the special connections' cable
    for (const QString& name : cables) {
        const auto line = find_cable(kData, name);
        ASSERT_TRUE(line.ok()) << name.toStdString();
        // The system picture is required. The keyboard picture may be empty, and the loop below
        // then passes over it.
        EXPECT_EQ(line->system_picture.isEmpty(), false) << name.toStdString();
        for (const QString& picture : {line->keyboard_picture, line->system_picture}) {
            if (picture.isEmpty()) continue;
            // Named exactly as the index's file name with ".bxx" in its extension's place.
            EXPECT_TRUE(QFile::exists(data(with_extension(picture, QStringLiteral(".bxx")))))
                << name.toStdString() << " " << picture.toStdString();
        }
        for (const QString& label : line->base) EXPECT_FALSE(label.isEmpty()) << name.toStdString();
    }
}

TEST(ShippedData, everyPictureDecodes) {
    // QDir name filters ignore case unless told otherwise, so "*.bxx" also lists QRBCONN.BXX.
    const QStringList bxx = QDir(kData).entryList({QStringLiteral("*.bxx")}, QDir::Files);
    EXPECT_TRUE(bxx.contains(QStringLiteral("QRBCONN.BXX")));
    // Without a lower bound an empty or wrong folder would leave the loop below nothing to check.
    EXPECT_GE(bxx.size(), 10);
    for (const QString& name : bxx) {
        const auto bmp = read_cable_picture(data(name));
        ASSERT_TRUE(bmp.ok());
        // A decoded picture is a whole BMP file in memory: "BM" is the signature such a file
        // starts with, and QImage then has to accept the rest.
        EXPECT_TRUE(bmp->startsWith("BM")) << name.toStdString();
        const QImage image = QImage::fromData(*bmp, "BMP");
        EXPECT_FALSE(image.isNull()) << name.toStdString();
    }
    for (int note : {1, 2}) {
        const QImage board(data(technical_note_picture(note)));
        // A QImage that failed to load has size 0 by 0, so this also catches a missing picture.
        EXPECT_EQ(board.size(), QSize(640, 436));
        EXPECT_EQ(board.format(), QImage::Format_Indexed8);
    }
    EXPECT_EQ(QImage(data(QStringLiteral("Mainqrb2.gif"))).isNull(), false);
    EXPECT_EQ(QImage(data(kProgramIconFile)).size(), QSize(32, 32));
    EXPECT_FALSE(QImage(data(kShowDetailsPicture)).isNull());
}

TEST(ShippedData, firstUseCopiesWhatIsMissingAndKeepsTheUsersFiles) {
    test::TempFiles home;
    // The user's own one-line catalogue is there before the copy runs; the shipped one must not
    // replace it.
    home.write(QStringLiteral("terminal.txt"), "MINE,1,V-01,QRB2/\r\n");
    ASSERT_TRUE(install_shipped_catalogue(kData, home.path(QString())).ok());
    EXPECT_EQ(home.read(QStringLiteral("terminal.txt")), "MINE,1,V-01,QRB2/\r\n");
    for (const QString& name : shipped_catalogue_files(kData))
        EXPECT_TRUE(QFile::exists(home.path(name))) << name.toStdString();
    // The index was missing from the folder, so it is copied, byte for byte.
    EXPECT_EQ(home.read(QStringLiteral("cables.yxx")), bytes(data(kCableIndexFileName)));
    EXPECT_FALSE(QFile::exists(home.path(QStringLiteral("TechnicalNote01.bmp"))));
}

// A program folder that takes no file is named once, not once a shipped file.
TEST(ShippedData, aFolderThatTakesNoFileIsToldOnce) {
    test::TempFiles dir;
    // A regular file stands where the folder should be. No file can be created beneath it,
    // whatever rights the test runs with, so the failure does not depend on permissions.
    const QString not_a_folder = dir.write(QStringLiteral("home"), "a file");
    const Status s = install_shipped_catalogue(kData, not_a_folder);
    ASSERT_FALSE(s.ok());
    EXPECT_TRUE(s.reason().startsWith(QStringLiteral("the folder ") +
                                      QDir::toNativeSeparators(not_a_folder) +
                                      QStringLiteral(" does not take new files (")))
        << s.reason().toStdString();
    // One mention of the path and no shipped file name show that the copy gives one reason for the
    // folder instead of a list of failed files.
    EXPECT_EQ(s.reason().count(not_a_folder), 1);
    EXPECT_FALSE(s.reason().contains(QStringLiteral("terminal.txt")));
}

}  // namespace
}  // namespace quayline
