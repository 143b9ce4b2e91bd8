// Feeds arbitrary bytes to the configuration file reader and applies what it
// accepts to a program state: no crash, no write outside the 256 cells.
#include <cstddef>
#include <cstdint>

#include "core/cfg_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto result = quayline::parse_cfg_file(bytes);
    quayline::AppState state;
    if (result.ok()) {
        if (result->cells.size() > quayline::cells::kCellCount) __builtin_trap();
        quayline::apply_cfg_contents(state, *result);
        // What was loaded must write back and read again to the same cells.
        const auto again = quayline::parse_cfg_file(quayline::format_cfg_file(state));
        if (!again.ok() || again->cells != result->cells) __builtin_trap();
    } else if (result.failure().line <= 0 || result.reason().isEmpty()) {
        __builtin_trap();
    }
    return 0;
}
