#include "platform/file_replace.h"

#include <QDir>
#include <QFile>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cstdio>
#endif

namespace quayline {

bool replace_file(const QString& from, const QString& to) {
#ifdef Q_OS_WIN
    // The wide-character call: the ANSI one would mangle names outside the
    // code page, and plain rename() does not replace an existing file there.
    const QString native_from = QDir::toNativeSeparators(from);
    const QString native_to = QDir::toNativeSeparators(to);
    return MoveFileExW(reinterpret_cast<const wchar_t*>(native_from.utf16()),
                       reinterpret_cast<const wchar_t*>(native_to.utf16()),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
#else
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
#endif
}

}  // namespace quayline
