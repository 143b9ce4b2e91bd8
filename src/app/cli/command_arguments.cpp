/*
 * Gathers the arguments after the program's own name, with a separate way of reading them on
 * Windows.
 */
#include "app/cli/command_arguments.h"

#ifdef Q_OS_WIN
#include <windows.h>
#endif
// shellapi.h needs windows.h before it.
#ifdef Q_OS_WIN
#include <shellapi.h>
#endif

namespace quayline::cli {

CommandArguments command_arguments(int argc, char* argv[]) {
    CommandArguments result;
#ifdef Q_OS_WIN
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (!wide) return result;
    for (int i = 1; i < count; ++i) result.texts << QString::fromWCharArray(wide[i]);
    ::LocalFree(wide);
#else
    for (int i = 1; i < argc; ++i) {
        const QByteArray raw(argv[i]);
        const QString text = QString::fromLocal8Bit(raw);
        // Bytes that do not decode come back different from the round trip. The altered text still
        // joins texts, so a caller has to check unreadable first.
        if (result.unreadable.isEmpty() && text.toLocal8Bit() != raw) result.unreadable = raw;
        result.texts << text;
    }
#endif
    return result;
}

}  // namespace quayline::cli
