// Random preview history files and writes to them: no crash, no sanitizer
// report, every line decodes, and each write lands on the line it should,
// reads back as written and leaves the other lines as they were. In memory:
// MaskHistory reads its file with a bounded read and these same steps, and
// writes it whole.
#include <QByteArray>
#include <QList>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "format/mask_history.h"
#include "fuzz_check.h"
#include "fuzz_input.h"

namespace {

using namespace quayline;

using fuzz::Input;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    // A history file of any bytes, or none.
    std::optional<QByteArray> file;
    const int first = in.next();
    if (first & 1) file = in.take(first * 4);

    while (in.more()) {
        const int n = in.next() % 22 - 1;  // -1 .. 20
        const QByteArray text = in.take(in.next() % 24);
        const QByteArray line = encode_history_line(text);
        FUZZ_CHECK(decode_history_line(line) == text);

        // Without a history, only line 1 (or less) writes one.
        if (!file && n > 1) continue;
        const QList<QByteArray> before = file ? history_lines(*file) : QList<QByteArray>();
        for (const QByteArray& old : before) {
            FUZZ_CHECK(!old.contains('\n'));
            decode_history_line(old);
        }
        const QList<QByteArray> written = with_history_line(before, n, line);
        file = history_bytes(written);
        const QList<QByteArray> after = history_lines(*file);
        FUZZ_CHECK(after == written);
        if (n <= 1) {
            FUZZ_CHECK(after.size() == 1 && after[0] == line);
            continue;
        }
        const qsizetype at = std::min<qsizetype>(n, before.size() + 1);
        FUZZ_CHECK(after.size() == std::max(before.size(), at));
        for (qsizetype k = 0; k < after.size(); ++k)
            FUZZ_CHECK(after[k] == (k + 1 == at ? line : before[k]));
        FUZZ_CHECK(decode_history_line(after[at - 1]) == text);
    }
    return 0;
}
