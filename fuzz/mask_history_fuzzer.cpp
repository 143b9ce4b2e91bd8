// Random preview history files and writes to them: no crash, no sanitizer
// report, every line decodes, and each write lands on the line it should,
// reads back as written and leaves the other lines as they were.
#include <QFile>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "format/mask_history.h"
#include "fuzz_check.h"
#include "fuzz_input.h"

namespace {

using namespace quayline;

using fuzz::Input;

// The first lines of the history, as read; beyond kLines it is not looked at.
constexpr int kLines = 24;
std::vector<QByteArray> read_all(const MaskHistory& history) {
    std::vector<QByteArray> lines;
    for (int k = 1; k <= kLines; ++k) {
        const std::optional<QByteArray> line = history.read_history_line(k);
        if (!line) break;
        lines.push_back(*line);
    }
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    MaskHistory history;
    // A history file of any bytes, or none.
    const int first = in.next();
    if (first & 1) {
        QFile f(history.file_path());
        const QByteArray bytes = in.take(first * 4);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) return 0;
    }
    FUZZ_CHECK(!history.read_history_line(0) && !history.read_history_line(-1));

    while (in.more()) {
        const int n = in.next() % (kLines - 2) - 1;  // -1 .. 20
        const QByteArray text = in.take(in.next() % 24);
        FUZZ_CHECK(decode_history_line(encode_history_line(text)) == text);

        const bool existed = QFile::exists(history.file_path());
        const std::vector<QByteArray> before = read_all(history);
        FUZZ_CHECK(history.write_history_line(n, text).ok());
        FUZZ_CHECK(!QFile::exists(history.work_file_path()));
        const std::vector<QByteArray> after = read_all(history);
        if (n <= 1) {
            FUZZ_CHECK(after.size() == 1 && after[0] == text);
        } else if (!existed) {
            FUZZ_CHECK(after.empty() && !QFile::exists(history.file_path()));
        } else if (before.size() < kLines) {
            const std::size_t at =
                std::min<std::size_t>(static_cast<std::size_t>(n), before.size() + 1);
            FUZZ_CHECK(after.size() == std::max(before.size(), at));
            for (std::size_t k = 0; k < after.size(); ++k)
                FUZZ_CHECK(after[k] == (k + 1 == at ? text : before[k]));
        }
    }
    return 0;
}
