#include "sheets/html_sheet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/bounded_file.h"
#include "core/file_failure.h"
#include "platform/file_replace.h"
#include "platform/program_folder.h"
#include "sheets/barcode_picture.h"

namespace quayline {

namespace {

// clang-format off
constexpr std::array<const char*, 40> kTemplate = {
    "<html>",
    "<head>",
    "<meta http-equiv=\"Content-Type\"",
    "content=\"text/html; charset=iso-8859-1\">",
    "<meta name=\"GENERATOR\" content=\"Microsoft FrontPage Express 2.0\">",
    "<title>BASE STATION CONFIGURATION SHEET</title>",
    "</head>",
    "<body bgcolor=\"#FFFFFF\">",
    "",
    "<font size=\"6\"><em><strong>BASE STATION CONFIGURATION SHEET</strong></em></font></p>",
    // 11
    "<hr>",
    "<p align=\"left\"><font color=\"#0000FF\" size=\"4\"><em><strong><u>Customer:</u></strong></em></font><font",
    "color=\"#000000\" size=\"4\"><em><strong> </strong></em><strong>%1</strong></font></p>",
    "<p align=\"left\"><font color=\"#0000FF\" size=\"4\"><em><strong><u>Sheet Name:</u></strong></em></font><font color=\"#000000\" size=\"4\"><strong> %1</strong></font></p>",
    "<p align=\"left\"><font color=\"#0000FF\" size=\"4\"><em><strong><u>Date:</u></strong></em></font><font color=\"#000000\" size=\"4\"><strong> %1</strong></font></p>",
    "<hr>",
    "<div align=\"center\"><center>",
    "<table border=\"0\" width=\"100%\">",
    "    <tr>",
    "        <td align=\"center\" width=\"50%\"><img src=\"%1\"",
    // 21
    "        height=\"41\"><p>%1</p>",
    "        </td>",
    "        <td align=\"center\" width=\"50%\"><img src=\"%1\"",
    "        height=\"41\"><p>%1</p>",
    "        </td>",
    "    </tr>",
    "</table>",
    "</center></div>",
    "<p align=\"center\">%1</p>",
    "<hr>",
    // 31
    "", "", "", "", "", "", "", "",
    "</body>",
    "</html>",
};
// clang-format on

// 1-based, as the template's lines are numbered.
QString line(int n) { return QString::fromLatin1(kTemplate[static_cast<std::size_t>(n - 1)]); }

// Text that enters the page: markup characters escaped, characters outside
// ISO-8859-1 as numeric references, one per character (a character beyond
// U+FFFF is one reference, not two halves of a surrogate pair).
QString html_text(const QString& text) {
    QString out;
    for (const char32_t c : text.toHtmlEscaped().toUcs4()) {
        if (c > 0xFF)
            out += QStringLiteral("&#%1;").arg(static_cast<quint32>(c));
        else
            out += QChar(static_cast<char16_t>(c));
    }
    return out;
}

// Separators, characters file systems refuse, and controls that would
// drive a terminal or turn the name's text around where it is shown.
bool is_refused_in_names(QChar c) {
    const char16_t u = c.unicode();
    return u < 32 || (u >= 0x7F && u <= 0x9F) || u == 0x061C || u == 0x200E || u == 0x200F ||
           (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069) ||
           QStringLiteral("/\\:*?\"<>|").contains(c);
}

bool is_reserved_device_name(const QString& name) {
    static const QStringList kNames = {QStringLiteral("CON"), QStringLiteral("PRN"),
                                       QStringLiteral("AUX"), QStringLiteral("NUL")};
    const QString base = name.section(QLatin1Char('.'), 0, 0);
    if (kNames.contains(base)) return true;
    return base.size() == 4 &&
           (base.startsWith(QLatin1String("COM")) || base.startsWith(QLatin1String("LPT"))) &&
           base[3] >= QLatin1Char('1') && base[3] <= QLatin1Char('9');
}

// The files of a sheet can always be made again: each is written once,
// without a flush to the disk. A link at its name is refused.
Status write_file(const QString& path, const QByteArray& bytes) {
    // A step that fails for a passing reason is tried again a few times;
    // a refused file or a link is told at once.
    constexpr int kTries = 3;
    Status written;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        written = write_new_file(path, bytes);
        if (written || !written.failure().is(Failure::Kind::Failed)) return written;
    }
    return written;
}

// Every old page, picture and logo of a sheet folder; a link among them
// fails before any is deleted.
Result<QStringList> old_sheet_files(const QDir& dir) {
    // System: links that lead nowhere are listed too.
    const QStringList names =
        dir.entryList({QStringLiteral("*.HTM"), QStringLiteral("*.BMP"), QStringLiteral("*.GIF")},
                      QDir::Files | QDir::System | QDir::Hidden);
    for (const QString& name : names)
        if (QFileInfo(dir.filePath(name)).isSymLink()) return link_refused(dir.filePath(name));
    return names;
}

// A page folder is made under this prefix and its page folder's name, then
// put in place; one a run left behind when it was killed starts with it too.
const QString kUnfinishedPrefix = QStringLiteral(".");

bool is_link(const QFileInfo& info) { return info.isSymLink() || info.isJunction(); }

// Deletes `names` in `dir`; stops at the first that stays.
Status remove_files(const QDir& dir, const QStringList& names) {
    for (const QString& name : names) {
        QFile f(dir.filePath(name));
        if (!f.remove() && f.exists())
            return file_failure(f.fileName(), f.errorString(),
                                refused_or_failed(!QFileInfo(dir.path()).isWritable()));
    }
    return {};
}

// Removes a page folder made by this program that was never put in place,
// or the earlier page it took the place of: its pages and pictures, then
// the folder when nothing else is left in it.
Status remove_unfinished_page(const QDir& dir) {
    const Result<QStringList> files = old_sheet_files(dir);
    if (!files) return files.failure();
    if (Status removed = remove_files(dir, *files); !removed) return removed;
    QDir(dir.path() + QStringLiteral("/..")).rmdir(QFileInfo(dir.path()).fileName());
    return {};
}

// What a killed run left in a customer folder: page folders never put in
// place, or earlier pages not yet removed. Links among them are left alone.
Status clear_unfinished_pages(const QDir& customer) {
    const QStringList names =
        customer.entryList({kUnfinishedPrefix + QStringLiteral("SHEET_*.*")},
                           QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        const QString path = customer.filePath(name);
        if (is_link(QFileInfo(path))) continue;
        if (Status removed = remove_unfinished_page(QDir(path)); !removed) return removed;
    }
    return {};
}

// One file of a page: its name and its bytes.
struct SheetFile {
    QString name;
    QByteArray bytes;
};

// The files of a page in the order they are written: the pictures, the
// logo, the page last.
std::vector<SheetFile> page_files(const SheetPage& page, const QByteArray& logo) {
    // The same for every page: drawn once.
    static const QByteArray blank =
        bmp_bytes(blank_picture(kBlankPictureWidth, kProgrammingPictureHeight));
    std::vector<SheetFile> files;
    for (int p = 0; p < kSheetPositions; ++p) {
        const SheetPosition& pos = page.positions[static_cast<std::size_t>(p)];
        files.push_back({sheet_picture_name(p, page.page_number),
                         pos.shown && !pos.picture.isEmpty() ? pos.picture : blank});
    }
    if (!logo.isEmpty()) files.push_back({kSheetLogoName, logo});
    files.push_back({sheet_html_name(page.page_number), html_sheet_bytes(page)});
    return files;
}

// Writes `files` into the new folder `stage`; a failure names the file by
// its name in `folder`, where the user looks for it.
Status fill_folder(const QString& stage, const QString& folder,
                   const std::vector<SheetFile>& files) {
    for (const SheetFile& file : files) {
        Status written = write_file(QDir(stage).filePath(file.name), file.bytes);
        if (written) continue;
        Failure f = written.failure();
        f.path = QDir::toNativeSeparators(QDir(folder).filePath(file.name));
        return f;
    }
    return {};
}

// Puts the complete new page `stage` in the place of the earlier one at
// `folder`, whose pages and pictures are `earlier`.
Status put_in_place(const QString& stage, const QString& folder,
                    const std::vector<SheetFile>& files, const QStringList& earlier) {
    const QDir new_page(stage);
    const QDir old_page(folder);
    if (exchange_names(stage, folder)) {
        // The earlier page now has the new folder's name: what else the user
        // kept beside it goes back, the rest goes with the folder.
        const QStringList names = new_page.entryList(QDir::AllEntries | QDir::Hidden |
                                                     QDir::System | QDir::NoDotAndDotDot);
        for (const QString& name : names)
            if (!earlier.contains(name) && !old_page.exists(name))
                replace_file(new_page.filePath(name), old_page.filePath(name));
        return remove_unfinished_page(new_page);
    }
    // Where folders cannot be swapped: file by file, each in one step, the
    // page last, then what the earlier page had beyond them.
    QStringList written;
    for (const SheetFile& file : files) {
        if (!replace_file(new_page.filePath(file.name), old_page.filePath(file.name))) {
            static_cast<void>(remove_unfinished_page(new_page));
            return file_failure(old_page.filePath(file.name),
                                QStringLiteral("the new file could not take the old one's name"),
                                refused_or_failed(!QFileInfo(folder).isWritable()));
        }
        written << file.name;
    }
    QStringList stale;
    for (const QString& name : earlier)
        if (!written.contains(name, Qt::CaseInsensitive)) stale << name;
    QDir(QFileInfo(stage).path()).rmdir(QFileInfo(stage).fileName());
    return remove_files(old_page, stale);
}

}  // namespace

QString fill_placeholder(const QString& text, const QString& template_line) {
    const int at = template_line.indexOf(QStringLiteral("%1"));
    if (at < 0) return template_line;
    return template_line.left(at) + text + template_line.mid(at + 2);
}

QString customer_folder_name(const QString& customer) {
    if (customer.isEmpty()) return QStringLiteral("NoCustomer");
    QString name;
    for (QChar c : customer.toUpper()) name += is_refused_in_names(c) ? QLatin1Char('_') : c;
    // Blanks and dots at either end are refused or hide the folder; a name
    // of dots alone would climb out of the program folder.
    while (!name.isEmpty() &&
           (name.front() == QLatin1Char(' ') || name.front() == QLatin1Char('.')))
        name.remove(0, 1);
    while (!name.isEmpty() && (name.back() == QLatin1Char(' ') || name.back() == QLatin1Char('.')))
        name.chop(1);
    if (name.isEmpty()) return QStringLiteral("_");
    if (is_reserved_device_name(name)) name += QLatin1Char('_');
    return name;
}

QString sheet_folder_path(const QString& program_folder, const QString& customer, int page) {
    return QDir(program_folder)
        .filePath(customer_folder_name(customer) + QStringLiteral("/SHEET_") +
                  QString::number(page));
}

QString sheet_html_name(int page) { return QStringLiteral("SHEET_%1.HTM").arg(page); }

QString sheet_picture_name(int position, int page) {
    return QStringLiteral("BAR%1Sheet%2.BMP").arg(position + 1).arg(page);
}

QByteArray html_sheet_bytes(const SheetPage& page) {
    QStringList out;
    for (int n = 1; n <= 16; ++n) {
        if (n == 13)
            out << fill_placeholder(html_text(page.customer), line(13));
        else if (n == 14)
            out << fill_placeholder(html_text(page.sheet_name), line(14));
        else if (n == 15)
            out << fill_placeholder(html_text(page.date), line(15));
        else
            out << line(n);
    }
    auto caption = [&](int p) {
        const SheetPosition& pos = page.positions[static_cast<std::size_t>(p)];
        return pos.shown ? html_text(pos.caption) : QString();
    };
    for (int r = 0; r < kSheetRows; ++r) {
        out << line(17) << line(18) << line(19)
            << fill_placeholder(sheet_picture_name(r, page.page_number), line(20))
            << fill_placeholder(caption(r), line(21)) << line(22)
            << fill_placeholder(sheet_picture_name(r + kSheetRows, page.page_number), line(23))
            << fill_placeholder(caption(r + kSheetRows), line(24)) << line(25) << line(26)
            << line(27) << line(28);
        if (r < kSheetRows - 1) out << QStringLiteral("<p align=\"center\">&nbsp;</p>") << line(17);
    }
    out << fill_placeholder(html_text(page.page_label), line(29));
    for (int n = 30; n <= 40; ++n) out << line(n);

    QByteArray bytes;
    for (const QString& l : out) bytes += l.toLatin1() + "\r\n";
    return bytes;
}

Result<std::unique_ptr<FileLock>> lock_sheet_folder(const QString& program_folder,
                                                    const QString& customer, int wait_ms) {
    const QString folder = QDir(program_folder).filePath(customer_folder_name(customer));
    if (Status made = make_folders_below(program_folder, folder); !made) return made.failure();
    auto lock = FileLock::take(QDir(folder).filePath(kSheetLockName), wait_ms);
    if (!lock) {
        if (!FileLock::is_busy(lock.failure())) return lock.failure();
        return file_failure(folder,
                            QStringLiteral("another run is writing the sheets in this folder; "
                                           "try again when it has finished"),
                            Failure::Kind::Failed);
    }
    if (Status cleared = clear_unfinished_pages(QDir(folder)); !cleared) return cleared.failure();
    return std::move(*lock);
}

Result<QString> write_sheet_page(const QString& program_folder, const SheetPage& page,
                                 const QByteArray& logo) {
    const QString folder = sheet_folder_path(program_folder, page.customer, page.page_number);
    const QString customer = QFileInfo(folder).path();
    if (Status made = make_folders_below(program_folder, customer); !made) return made.failure();
    if (Status plain = refuse_links_below(program_folder, folder); !plain) return plain.failure();
    const QFileInfo existing(folder);
    QStringList earlier;
    if (existing.exists()) {
        if (!existing.isDir())
            return file_failure(folder, QStringLiteral("it is not a folder"),
                                Failure::Kind::BadInput);
        // Its pages could be swapped out, but not removed: the user keeps them.
        if (!existing.isWritable())
            return file_failure(QDir(folder).filePath(sheet_html_name(page.page_number)),
                                QStringLiteral("Permission denied"),
                                Failure::Kind::PermissionDenied);
        const Result<QStringList> old = old_sheet_files(QDir(folder));
        if (!old) return old.failure();
        earlier = *old;
    }
    const std::vector<SheetFile> files = page_files(page, logo);
    // A folder of the user's where a file of the page goes would be moved
    // aside with the earlier page: it fails the page instead.
    for (const SheetFile& file : files) {
        const QFileInfo at(QDir(folder).filePath(file.name));
        if (at.exists() && !at.isFile())
            return file_failure(at.filePath(), QStringLiteral("it is not a regular file"),
                                Failure::Kind::Failed);
    }

    const Result<QString> stage = make_unique_folder(
        customer, kUnfinishedPrefix + QFileInfo(folder).fileName() + QLatin1Char('.'));
    if (!stage) return stage.failure();
    if (Status filled = fill_folder(*stage, folder, files); !filled) {
        static_cast<void>(remove_unfinished_page(QDir(*stage)));
        return filled.failure();
    }
    if (!existing.exists() && replace_file(*stage, folder)) return folder;
    if (Status placed = put_in_place(*stage, folder, files, earlier); !placed)
        return placed.failure();
    return folder;
}

Status remove_later_sheet_pages(const QString& program_folder, const QString& customer,
                                int page_count) {
    const QDir folder(QDir(program_folder).filePath(customer_folder_name(customer)));
    if (!folder.exists()) return {};
    const QStringList pages = folder.entryList({QStringLiteral("SHEET_*")},
                                               QDir::Dirs | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : pages) {
        bool numbered = false;
        const int number = name.mid(6).toInt(&numbered);
        if (!numbered || number <= page_count || name != QStringLiteral("SHEET_%1").arg(number))
            continue;
        const QString path = folder.filePath(name);
        if (is_link(QFileInfo(path))) return link_refused(path);
        const QDir page(path);
        const Result<QStringList> old = old_sheet_files(page);
        if (!old) return old.failure();
        if (Status removed = remove_files(page, *old); !removed) return removed;
        // A folder with something else in it stays.
        folder.rmdir(name);
    }
    return {};
}

Result<QByteArray> read_sheet_logo(const QString& program_folder) {
    const QString path = QDir(program_folder).filePath(kSheetLogoName);
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) return QByteArray();
    return read_bounded_file(path, file_limits::kLogo);
}

}  // namespace quayline
