#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <optional>

#include "base/result.h"

namespace quayline {

// A history file's bytes as its lines, without their CR LF; the last line
// end closes a line, it does not open an empty one.
QList<QByteArray> history_lines(const QByteArray& bytes);
// The lines as a file: each ended by CR LF.
QByteArray history_bytes(const QList<QByteArray>& lines);
// The history after line `n` is written: line 1 (or less) starts a new
// history of that line alone; a later line replaces that line or, when the
// history is shorter, comes after its last line.
QList<QByteArray> with_history_line(QList<QByteArray> lines, int n, const QByteArray& line);

// A text as a history line: each character as two upper-case hex digits,
// separated by "," ("AB1" is "41,42,31"); an empty text is an empty line.
QByteArray encode_history_line(const QByteArray& text);
// Each field back into one character: first digit x 16 + second, any
// character that is no hex digit counting as 0.
QByteArray decode_history_line(const QByteArray& line);

// The mask editor's preview history "MTF.TXT": line k holds the text that
// function k of the shown mask receives, line 1 the sample text. It is
// rewritten through the work file "MUDO.TXT". Both live in a temporary folder
// of their own that goes away with this object, so that no run meets another
// run's files or leaves any behind.
class MaskHistory {
public:
    MaskHistory();

    QString file_path() const;
    QString work_file_path() const;

    // Line 1 starts a new history; a later line replaces that line or, when
    // the history is shorter, comes after its last line. Without a history,
    // a later line writes nothing. A history file that is refused (no regular
    // file, too large to be a history) fails the write, naming it.
    Status write_history_line(int n, const QByteArray& text);
    // Line n, or none when there is no history, it is shorter or refused.
    std::optional<QByteArray> read_history_line(int n) const;
    // Deletes the history file.
    void remove();

private:
    Status write_lines(const QList<QByteArray>& lines);

    QTemporaryDir folder_;
};

}  // namespace quayline
