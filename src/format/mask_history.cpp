#include "format/mask_history.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/bounded_file.h"
#include "core/config_image.h"
#include "core/whole_file.h"

namespace quayline {

namespace {

const QByteArray kLineEnd = QByteArrayLiteral("\r\n");

// Lower-case digits are not recognised: 'a' counts as 0, like any other foreign character.
int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
}

Failure history_failure(const QString& path, const QString& what) {
    Failure f = failure(QStringLiteral("The preview history could not be written: %1").arg(what));
    f.path = path;
    return f;
}

// The lines of the history file; none when there is no history. A file that
// cannot be read, or is refused, fails naming it.
Result<std::optional<QList<QByteArray>>> read_lines(const QString& path) {
    if (!QFileInfo::exists(path)) return std::optional<QList<QByteArray>>();
    const Result<QByteArray> bytes = read_bounded_file(path, file_limits::kPreviewHistory);
    if (!bytes) return bytes.failure();
    return std::optional<QList<QByteArray>>(history_lines(*bytes));
}

}  // namespace

QList<QByteArray> history_lines(const QByteArray& bytes) {
    // Splitting an empty array gives one empty element, which would count as a line.
    if (bytes.isEmpty()) return {};
    QList<QByteArray> lines = bytes.split('\n');
    // "41\r\n42\r\n" splits into three parts, the last one empty; it is dropped here, leaving two
    // lines.
    if (bytes.endsWith('\n')) lines.removeLast();
    for (QByteArray& l : lines)
        if (l.endsWith('\r')) l.chop(1);
    return lines;
}

QByteArray history_bytes(const QList<QByteArray>& lines) {
    QByteArray bytes;
    for (const QByteArray& line : lines) bytes += line + kLineEnd;
    return bytes;
}

QList<QByteArray> with_history_line(QList<QByteArray> lines, int n, const QByteArray& line) {
    if (n <= 1) return {line};
    if (lines.size() >= n)
        lines[n - 1] = line;
    else
        lines.append(line);
    return lines;
}

QByteArray encode_history_line(const QByteArray& text) {
    QByteArray out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i > 0) out += ',';
        // The cast keeps bytes from 0x80 on from turning negative where char is signed.
        out += hex2(static_cast<unsigned char>(text[i])).toLatin1();
    }
    return out;
}

QByteArray decode_history_line(const QByteArray& line) {
    QByteArray out;
    // Splitting an empty line would give one empty field, and so a zero byte instead of an empty
    // text.
    if (line.isEmpty()) return out;
    for (const QByteArray& field : line.split(',')) {
        // A missing digit counts as 0, so the field "4" gives 0x40; characters after the second
        // are ignored.
        const int high = field.size() > 0 ? hex_digit(field[0]) : 0;
        const int low = field.size() > 1 ? hex_digit(field[1]) : 0;
        out += static_cast<char>(high * 16 + low);
    }
    return out;
}

MaskHistory::MaskHistory() : folder_(QDir::tempPath() + QStringLiteral("/quayline-masks-XXXXXX")) {}

QString MaskHistory::file_path() const { return folder_.filePath(QStringLiteral("MTF.TXT")); }

QString MaskHistory::work_file_path() const { return folder_.filePath(QStringLiteral("MUDO.TXT")); }

Status MaskHistory::write_lines(const QList<QByteArray>& lines) {
    // The constructor cannot report that its folder was not made, so each write checks for it.
    if (!folder_.isValid())
        return history_failure(folder_.path(), QStringLiteral("no temporary folder could be made"));
    // The work file always starts empty: nothing of an earlier write is
    // carried on.
    Status saved = save_through_work_file(work_file_path(), file_path(), history_bytes(lines));
    if (!saved) return history_failure(saved.failure().path, saved.reason());
    return saved;
}

Status MaskHistory::write_history_line(int n, const QByteArray& text) {
    const QByteArray line = encode_history_line(text);
    // A new history does not depend on the old file, so one that cannot be read is no obstacle at
    // this point.
    if (n <= 1) return write_lines({line});
    const auto lines = read_lines(file_path());
    if (!lines) return history_failure(lines.failure().path, lines.reason());
    if (!*lines) return {};
    return write_lines(with_history_line(**lines, n, line));
}

std::optional<QByteArray> MaskHistory::read_history_line(int n) const {
    const auto lines = read_lines(file_path());
    // The test of n also guards the index below. The preview takes none as a sign to go on with
    // the text it has in memory.
    if (!lines || !*lines || n < 1 || (*lines)->size() < n) return std::nullopt;
    return decode_history_line((*lines)->at(n - 1));
}

// The result is ignored: without a file there is nothing to delete.
void MaskHistory::remove() { QFile::remove(file_path()); }

}  // namespace quayline
