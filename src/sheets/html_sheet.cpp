#include "sheets/html_sheet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

bool is_refused_in_names(QChar c) {
    return c.unicode() < 32 || QStringLiteral("/\\:*?\"<>|").contains(c);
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

Failure file_failure(const QString& path, const QString& reason, bool refused) {
    return Failure{reason, refused ? Failure::Kind::PermissionDenied : Failure::Kind::Failed, path,
                   0};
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

Result<QString> prepare_sheet_folder(const QString& program_folder, const SheetPage& page) {
    const QString folder = sheet_folder_path(program_folder, page.customer, page.page_number);
    if (Status made = make_folders_below(program_folder, folder); !made) return made.failure();
    const QDir dir(folder);
    const Result<QStringList> old = old_sheet_files(dir);
    if (!old) return old.failure();
    for (const QString& name : *old) {
        QFile f(dir.filePath(name));
        if (!f.remove() && f.exists())
            return file_failure(f.fileName(), f.errorString(), !QFileInfo(folder).isWritable());
    }
    return folder;
}

Status copy_sheet_logo(const QString& program_folder, const QString& folder) {
    QFile logo(QDir(program_folder).filePath(kSheetLogoName));
    if (!logo.exists()) return {};
    if (!logo.open(QIODevice::ReadOnly))
        return file_failure(logo.fileName(), logo.errorString(), false);
    return write_file(QDir(folder).filePath(kSheetLogoName), logo.readAll());
}

Status write_sheet_files(const QString& folder, const SheetPage& page) {
    const QDir dir(folder);
    // The same for every page: drawn once.
    static const QByteArray blank =
        bmp_bytes(blank_picture(kBlankPictureWidth, kProgrammingPictureHeight));
    for (int p = 0; p < kSheetPositions; ++p) {
        const SheetPosition& pos = page.positions[static_cast<std::size_t>(p)];
        const QByteArray& bytes = pos.shown && !pos.picture.isEmpty() ? pos.picture : blank;
        if (Status r = write_file(dir.filePath(sheet_picture_name(p, page.page_number)), bytes); !r)
            return r;
    }
    return write_file(dir.filePath(sheet_html_name(page.page_number)), html_sheet_bytes(page));
}

}  // namespace quayline
