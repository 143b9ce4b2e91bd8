/*
 * Checks the HTML sheets: the bytes of a page, the names derived for it and the way its files
 * reach the disk. A page has eight barcode positions and goes with its pictures into a SHEET_n
 * folder below a folder named after the customer. write_sheet_page puts a new page in place of an
 * earlier one, remove_later_sheet_pages clears pages that a longer sheet left, and
 * lock_sheet_folder keeps two runs apart. The file tests work in a temporary program folder and
 * often compare whole listings or trees, so a stray or lost file shows up as well.
 */
#include "sheets/html_sheet.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <map>

#include "sheets/barcode_picture.h"
#include "sheets/html_sheet_writer.h"
#include "support/file_size_limit.h"
#include "support/file_tree.h"
#include "support/temp_files.h"

namespace quayline {
namespace {

QByteArray fixture(const char* name) {
    // The folder of stored files comes from the environment. If the file cannot be opened, the
    // expectation fails but the test goes on with empty bytes.
    QFile f(QDir(qEnvironmentVariable("QUAYLINE_TEST_DATA")).filePath(QString::fromLatin1(name)));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

QByteArray picture_of(const char* text) {
    // The encoder's result is used unchecked, so the text must be one that it accepts. Module
    // width 1 and bar height 27 are the values render_command draws with too.
    return bmp_bytes(draw_code128(*encode_code128(QString::fromLatin1(text)), 1, 27));
}

// The last page of a sheet of eleven commands: three positions in use.
SheetPage last_page() {
    // The markup characters in the customer's name put both the page text and the folder name to
    // the test.
    SheetPage p;
    p.customer = QStringLiteral("Acme & Sons <East>");
    p.sheet_name = QStringLiteral("Line 2");
    p.date = QStringLiteral("03-07-2026");
    // The label is stored ready made and does not follow page_number, so a test that changes one
    // leaves the other as it was.
    p.page_label = sheet_page_label(2, 2);
    p.page_number = 2;
    const char* captions[] = {"Configure Base", "Return to Default", "End Configure Base"};
    const char* data[] = {"%FF%", "00", "%FF%"};
    for (int i = 0; i < 3; ++i)
        p.positions[i] = {true, picture_of(data[i]), QString::fromLatin1(captions[i])};
    // A hidden position keeps whatever caption it had; the page shows none.
    p.positions[5] = {false, picture_of("00"), QStringLiteral("stale")};
    return p;
}

TEST(HtmlSheet, pageBytesFollowTheTemplate) {
    // Bytes are compared, not decoded text, so the encoding and the line ends count too.
    EXPECT_EQ(html_sheet_bytes(last_page()), fixture("sheet_page.htm"));
}

TEST(HtmlSheet, textsOutsideLatin1AreKeptAsReferences) {
    SheetPage p = last_page();
    p.customer = QStringLiteral("Zo\u00EB \u0141\u00F3d\u017A");
    const QByteArray html = html_sheet_bytes(p);
    // U+0141 is 321 and U+017A is 378, both beyond Latin-1, while U+00EB and U+00F3 fit in one
    // byte each. The literal is split before the "d" because the hexadecimal escape would
    // otherwise take it as another digit.
    EXPECT_TRUE(
        html.contains(QByteArray("<strong>Zo\xEB &#321;\xF3"
                                 "d&#378;</strong>")));
    // Beyond U+FFFF: one reference for the character, not one per surrogate
    // half; a half standing alone is no character and shows as U+FFFD.
    p.customer = QStringLiteral("A\U0001F600B");
    p.sheet_name = QString(QChar(0xD83D)) + QStringLiteral("x");
    // U+1F600 is 128512 in decimal. 0xD83D is 55357, the number that must not appear, either as
    // half of the pair or for the half standing alone.
    const QByteArray wide = html_sheet_bytes(p);
    EXPECT_TRUE(wide.contains("<strong>A&#128512;B</strong>"));
    EXPECT_TRUE(wide.contains("<strong> &#65533;x</strong>"));
    EXPECT_FALSE(wide.contains("&#55357;"));
}

TEST(HtmlSheet, pagesLabelsAndPlaceholders) {
    // Eight commands fill a page and a remainder starts another: 8 gives 1 page, 9 gives 2 and 17
    // gives 3.
    const std::pair<int, int> counts[] = {{1, 1}, {7, 1}, {8, 1}, {9, 2}, {16, 2}, {17, 3}};
    for (const auto& [commands, pages] : counts)
        EXPECT_EQ(sheet_page_count(commands), pages) << commands;
    EXPECT_EQ(sheet_page_label(1, 3), QStringLiteral("-  1 of 3 -"));
    EXPECT_EQ(sheet_page_label(12, 12), QStringLiteral("-  12 of 12 -"));
    EXPECT_EQ(sheet_date_text(QDate(2026, 3, 7)), QStringLiteral("03-07-2026"));
    // Just the first placeholder is filled, and the inserted text is not searched again. A "%1"
    // typed by a user therefore stays as typed and cannot take the place of a later value.
    EXPECT_EQ(fill_placeholder(QStringLiteral("x%1y"), QStringLiteral("<p>%1</p>%1")),
              QStringLiteral("<p>x%1y</p>%1"));
    // The position counts from 0 in the call and from 1 in the name; the page number goes in
    // unchanged.
    EXPECT_EQ(sheet_picture_name(0, 12), QStringLiteral("BAR1Sheet12.BMP"));
    EXPECT_EQ(sheet_html_name(3), QStringLiteral("SHEET_3.HTM"));
}

TEST(HtmlSheet, customerFolderNamesStayInsideTheProgramFolder) {
    // Path separators, other characters that Windows forbids in names, control characters and
    // marks that change the writing direction become "_". Dots and spaces at the ends are dropped,
    // so "../../etc" turns into "_.._ETC": its slashes are replaced and its leading dots go. A
    // name of dots alone ends as "_" and not as the parent folder. Device names such as "con" get
    // a "_" at the end, even behind an extension.
    const std::pair<const char*, const char*> cases[] = {
        {"", "NoCustomer"},
        {"acme", "ACME"},
        {"Acme Shops", "ACME SHOPS"},
        {"..", "_"},
        {"../../etc", "_.._ETC"},
        {"a/b\\c", "A_B_C"},
        {"x:y*?\"<>|", "X_Y______"},
        {" .hidden. ", "HIDDEN"},
        {"con", "CON_"},
        {"Com1.txt", "COM1.TXT_"},
        {"tab\there", "TAB_HERE"},
        {"del\x7F", "DEL_"},
        {"c1\xC2\x9B"
         "2J",
         "C1_2J"},
        {"\xE2\x80\xAE"
         "evil\xE2\x81\xA6"
         "x\xE2\x80\x8F",
         "_EVIL_X_"},
        {"Zo\xC3\xAB", "ZO\xC3\x8B"},
    };
    // The cases are UTF-8, so the two bytes C2 9B are the one character U+009B and give one "_",
    // not two.
    for (const auto& [customer, folder] : cases)
        EXPECT_EQ(customer_folder_name(QString::fromUtf8(customer)), QString::fromUtf8(folder))
            << customer;
    // The customer is passed as typed; the path function makes the folder name itself.
    EXPECT_EQ(sheet_folder_path(QStringLiteral("/p"), QStringLiteral("acme"), 2),
              QStringLiteral("/p/ACME/SHEET_2"));
}

class SheetFiles : public ::testing::Test {
protected:
    QString program() const { return dir.path(QStringLiteral("prog")); }
    // Just the program folder is made in advance; the folders of the customer and the page are
    // left to the code under test.
    void SetUp() override { QDir().mkpath(program()); }
    QStringList files(const QString& folder) const {
        return QDir(folder).entryList(QDir::Files, QDir::Name);
    }
    test::TempFiles dir;
};

TEST_F(SheetFiles, writesThePageItsEightPicturesAndTheLogo) {
    SheetPage p = last_page();
    p.customer = QStringLiteral("acme");
    // The third argument holds the bytes of the logo, which land in Mainqrb2.gif.
    const Result<QString> written = write_sheet_page(program(), p, "GIF89a");
    ASSERT_TRUE(written.ok()) << written.reason().toStdString();
    const QString folder = *written;
    EXPECT_EQ(folder, QDir(program()).filePath(QStringLiteral("ACME/SHEET_2")));

    EXPECT_EQ(files(folder),
              (QStringList{"BAR1Sheet2.BMP", "BAR2Sheet2.BMP", "BAR3Sheet2.BMP", "BAR4Sheet2.BMP",
                           "BAR5Sheet2.BMP", "BAR6Sheet2.BMP", "BAR7Sheet2.BMP", "BAR8Sheet2.BMP",
                           "Mainqrb2.gif", "SHEET_2.HTM"}));
    // Upper case is for the folder name alone; the page keeps the customer's own spelling.
    QFile html(QDir(folder).filePath(QStringLiteral("SHEET_2.HTM")));
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    EXPECT_TRUE(html.readAll().contains("<strong>acme</strong>"));  // as typed

    // A file that cannot be opened reads as empty, which then fails the comparisons with expected
    // bytes.
    auto bytes = [&](const char* name) {
        QFile f(QDir(folder).filePath(QString::fromLatin1(name)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    EXPECT_EQ(bytes("Mainqrb2.gif"), QByteArray("GIF89a"));
    EXPECT_EQ(bytes("BAR1Sheet2.BMP"), picture_of("%FF%"));
    EXPECT_EQ(bytes("BAR2Sheet2.BMP"), picture_of("00"));
    // The sixth position of last_page carries a picture but is hidden, so its file must be blank
    // too. The blank is 133 pixels wide, as a barcode of eight characters is at module width 1.
    const QByteArray blank = bmp_bytes(blank_picture(133, 43));
    for (const char* hidden :
         {"BAR4Sheet2.BMP", "BAR5Sheet2.BMP", "BAR6Sheet2.BMP", "BAR8Sheet2.BMP"})
        EXPECT_EQ(bytes(hidden), blank) << hidden;
    // Nothing is left beside the page folder but the folder itself.
    EXPECT_EQ(QDir(program() + QStringLiteral("/ACME"))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("SHEET_2")});
}

// A customer typed with half of a surrogate pair (a pasted fragment) is no
// valid name for the system's calls; its folder is made all the same, as
// every file call of the program spells it, and the page is written.
TEST_F(SheetFiles, aCustomerWithHalfACharacterStillGetsItsPage) {
    SheetPage p = last_page();
    p.customer = QStringLiteral("acme") + QChar(0xD800);
    const Result<QString> written = write_sheet_page(program(), p);
    ASSERT_TRUE(written.ok()) << written.reason().toStdString();
    // The page is looked up through the returned path, so that path has to name the folder that
    // was really made.
    EXPECT_TRUE(QFileInfo(QDir(*written).filePath(QStringLiteral("SHEET_2.HTM"))).isFile());
}

// The earlier page's pages and pictures go, the user's other files stay.
TEST_F(SheetFiles, writingAgainReplacesTheEarlierPage) {
    const SheetPage p = last_page();
    // This page has a logo and the one written over it has none, so the earlier logo must be gone
    // as well.
    const Result<QString> first = write_sheet_page(program(), p, "GIF89a");
    ASSERT_TRUE(first.ok());
    const QString folder = *first;
    // A sheet of this number never writes these names itself. The first two must go all the same,
    // so a leftover page or picture is known by its extension, while keep.txt has another one and
    // stays.
    for (const char* name : {"old.HTM", "old.BMP", "keep.txt"}) {
        QFile f(QDir(folder).filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const Result<QString> again = write_sheet_page(program(), p);
    ASSERT_TRUE(again.ok()) << again.reason().toStdString();
    QStringList expected = {QStringLiteral("SHEET_2.HTM"), QStringLiteral("keep.txt")};
    for (int i = 1; i <= 8; ++i) expected << QStringLiteral("BAR%1Sheet2.BMP").arg(i);
    expected.sort();
    EXPECT_EQ(files(folder), expected);
}

TEST_F(SheetFiles, aFolderThatCannotBeWrittenIsReportedAsRefused) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    const SheetPage p = last_page();
    const Result<QString> first = write_sheet_page(program(), p);
    ASSERT_TRUE(first.ok());
    const QString folder = *first;
    // The folder can still be listed and entered but not changed, so looking at it succeeds and
    // replacing its content fails.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const Result<QString> r = write_sheet_page(program(), p);
    // The rights come back before the assertions, because a failed ASSERT leaves the test at once
    // and the temporary folder could then not be cleared.
    QFile::setPermissions(folder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(r.failure().is(Failure::Kind::PermissionDenied));
}

// A link planted on the way to a sheet, or at one of its files, is refused
// and named; nothing is written, created or deleted where it leads.
TEST_F(SheetFiles, linksBelowTheProgramFolderAreNeverFollowed) {
    const QString elsewhere = dir.path(QStringLiteral("elsewhere"));
    const struct {
        const char* link;     // below the program folder
        const char* target;   // below `elsewhere`
        const char* folders;  // made below the program folder first
    } cases[] = {
        {"ACME", "", ""},
        {"ACME/SHEET_2", "", "ACME"},
        {"ACME/SHEET_2/SHEET_2.HTM", "SHEET_2.HTM", "ACME/SHEET_2"},
        {"ACME/SHEET_2/BAR1Sheet2.BMP", "BAR1Sheet2.BMP", "ACME/SHEET_2"},
        {"ACME/SHEET_2/SHEET_2.HTM", "created.HTM", "ACME/SHEET_2"},  // leads nowhere
        {"ACME/SHEET_3", "", "ACME"},  // a later page of an earlier sheet
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        QDir(program()).removeRecursively();
        QDir(elsewhere).removeRecursively();
        // Where the case names no folders, this makes the program folder itself again, which was
        // removed two lines above.
        QDir().mkpath(program() + QLatin1Char('/') + QString::fromLatin1(c.folders));
        // A page folder lies ready behind the link, so a writer that followed a link at ACME would
        // find a real page to overwrite.
        QDir().mkpath(elsewhere + QStringLiteral("/SHEET_2"));
        dir.write(QStringLiteral("elsewhere/SHEET_2.HTM"), "precious page");
        dir.write(QStringLiteral("elsewhere/BAR1Sheet2.BMP"), "precious picture");
        dir.write(QStringLiteral("elsewhere/SHEET_2/SHEET_2.HTM"), "precious too");
        const QString link = program() + QLatin1Char('/') + QString::fromLatin1(c.link);
        ASSERT_TRUE(
            QFile::link(elsewhere + QLatin1Char('/') + QString::fromLatin1(c.target), link));
        // Taken after the files are laid out and before the write, so a change behind the link
        // shows, even a new created.HTM made through the link that leads nowhere.
        const auto before = test::file_tree(elsewhere);

        SheetPage p = last_page();
        p.customer = QStringLiteral("acme");
        const Result<QString> written = write_sheet_page(program(), p);
        // In the last case the link is not in the way of page 2, which is written; the removal of
        // later pages meets it at SHEET_3. In the other cases the write fails, and its failure is
        // carried over so that the same checks serve both.
        const Status later = written ? remove_later_sheet_pages(program(), p.customer, 2)
                                     : Status(written.failure());
        ASSERT_FALSE(later.ok());
        // The path must be that of the link and not of its target, so that the user can find what
        // has to be removed.
        EXPECT_EQ(later.failure().path, link);
        EXPECT_TRUE(later.reason().contains(QStringLiteral("symbolic link")));
        EXPECT_EQ(test::file_tree(elsewhere), before);
        // The link is still there: it was refused, not replaced by a real file or folder.
        EXPECT_TRUE(QFileInfo(link).isSymLink());
    }
}

// A disk that fills up under the page: the page fails with the reason, and
// the earlier page stays whole, with nothing cut short left beside it.
TEST_F(SheetFiles, aPageCutShortByAFullDiskKeepsTheEarlierPage) {
    SheetPage p = last_page();
    const Result<QString> first = write_sheet_page(program(), p);
    ASSERT_TRUE(first.ok());
    const QString folder = *first;
    const auto before = test::file_tree(program());
    // Another sheet name makes the new page differ from the earlier one, so a replacement would
    // show in the tree.
    p.sheet_name = QStringLiteral("Line 3");
    const QByteArray page = html_sheet_bytes(p);
    // With 100 bytes too few the page is cut off near its end, after most of it has been written.
    const long limit = page.size() - 100;
    ASSERT_GT(limit, bmp_bytes(blank_picture(133, 43)).size());  // the pictures fit
    // The function runs in a child process, so the limit does not bind the test itself and just a
    // number comes back: 0 for a page written, 1 for the expected failure, 2 for another failure.
    const auto status = test::run_with_file_size_limit(limit, [&] {
        const Result<QString> written = write_sheet_page(program(), p);
        if (written) return 0;
        // The failure must name the place where the page belongs, even if the bytes were first
        // written somewhere else.
        return written.failure().path == QDir(folder).filePath(sheet_html_name(2)) &&
                       !written.reason().isEmpty()
                   ? 1
                   : 2;
    });
    if (!status) GTEST_SKIP() << "this system cannot limit the size of a child's files";
    EXPECT_EQ(*status, 1) << "the page must fail, naming itself, with a reason";
    EXPECT_EQ(test::file_tree(program()), before);
}

// Pages an earlier, longer sheet left beyond this one's last go; a folder
// that holds something else keeps it.
TEST_F(SheetFiles, laterPagesOfAnEarlierSheetAreRemoved) {
    SheetPage p = last_page();
    for (int n = 1; n <= 4; ++n) {
        // The folder is chosen by page_number, so the label, which still says page 2 of 2, does
        // not matter here.
        p.page_number = n;
        ASSERT_TRUE(write_sheet_page(program(), p).ok());
    }
    // The customer of last_page contains characters that the folder name replaces, so the path has
    // to go through customer_folder_name.
    const QString customer = QDir(program()).filePath(customer_folder_name(p.customer));
    dir.write(QStringLiteral("prog/") + customer_folder_name(p.customer) +
                  QStringLiteral("/SHEET_3/keep.txt"),
              "mine");
    // SHEET_X has no page number and must not be taken for a later page.
    QDir().mkpath(customer + QStringLiteral("/SHEET_X"));
    ASSERT_TRUE(remove_later_sheet_pages(program(), p.customer, 2).ok());
    // SHEET_4 is gone. SHEET_3 has lost its page files, as the next check shows, but stays because
    // of keep.txt.
    EXPECT_EQ(QDir(customer).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{QStringLiteral("SHEET_1"), QStringLiteral("SHEET_2"),
                           QStringLiteral("SHEET_3"), QStringLiteral("SHEET_X")}));
    EXPECT_EQ(files(customer + QStringLiteral("/SHEET_3")),
              QStringList{QStringLiteral("keep.txt")});
    // Eight pictures and the page, with no logo given: page 2 is the last one to keep and stays
    // whole.
    EXPECT_EQ(files(customer + QStringLiteral("/SHEET_2")).size(), 9);
}

// Two runs on one customer's sheets take turns; the second is told why it
// waited in vain. What a killed run left unfinished is cleared.
TEST_F(SheetFiles, runsTakeTurnsAndClearWhatAKilledRunLeft) {
    const QString customer = program() + QStringLiteral("/ACME");
    // A hidden folder named after its page, with an ending of its own, is what counts as an
    // unfinished page.
    const QString unfinished = customer + QStringLiteral("/.SHEET_2.K1LL3D");
    QDir().mkpath(unfinished);
    dir.write(QStringLiteral("prog/ACME/.SHEET_2.K1LL3D/SHEET_2.HTM"), "half");
    {
        // The lock lasts as long as this result lives, so a caller has to keep it in a variable
        // until its pages are written.
        const auto held = lock_sheet_folder(program(), QStringLiteral("acme"));
        ASSERT_TRUE(held.ok()) << held.reason().toStdString();
        EXPECT_FALSE(QFileInfo::exists(unfinished));
        // The second attempt comes from the same process and is refused all the same, so code that
        // holds the lock must not ask for it again. It gives up after a wait of 100.
        const auto second = lock_sheet_folder(program(), QStringLiteral("acme"), 100);
        ASSERT_FALSE(second.ok());
        EXPECT_EQ(second.reason(), QStringLiteral("another run is writing the sheets in this "
                                                  "folder; try again when it has finished"));
        EXPECT_EQ(second.failure().path, customer);
        // Another customer's sheets are another folder.
        EXPECT_TRUE(lock_sheet_folder(program(), QStringLiteral("other"), 0).ok());
    }
    // The end of the block released the lock, so an attempt that does not wait succeeds.
    EXPECT_TRUE(lock_sheet_folder(program(), QStringLiteral("acme"), 0).ok());
    // Hidden entries count too, so neither the unfinished folder nor a lock file may remain in the
    // customer's folder.
    EXPECT_TRUE(QDir(customer).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

TEST(HtmlSheet, failureTexts) {
    // A refused picture is told by the page's name: the user closes the page.
    const QString html = QStringLiteral("/p/ACME/SHEET_2/SHEET_2.HTM");
    const Failure refused{QStringLiteral("Permission denied"), Failure::Kind::PermissionDenied,
                          QStringLiteral("/p/ACME/SHEET_2/BAR3Sheet2.BMP"), 0};
    EXPECT_EQ(
        sheet_failure_text(refused, html),
        QStringLiteral(
            "File /p/ACME/SHEET_2/SHEET_2.HTM already open.\rPlease, close it before continue."));
    // For another kind of failure closing the page would not help, so the text names the file that
    // failed and passes on the reason.
    const Failure other{QStringLiteral("No space left on device"), Failure::Kind::Failed,
                        QStringLiteral("/p/ACME/SHEET_2/BAR3Sheet2.BMP"), 0};
    EXPECT_EQ(
        sheet_failure_text(other, html),
        QStringLiteral(
            "File /p/ACME/SHEET_2/BAR3Sheet2.BMP could not be written.\rNo space left on device"));
}

}  // namespace
}  // namespace quayline
