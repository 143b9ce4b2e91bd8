#pragma once

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <map>

namespace quayline::test {

// Everything below `root`, by path: a file's bytes, a link's target, "dir"
// for a folder. Two of these taken before and after an operation show
// anything it wrote, made, removed or followed.
inline std::map<QString, QByteArray> file_tree(const QString& root) {
    std::map<QString, QByteArray> out;
    QDirIterator it(root, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        QFile f(info.filePath());
        out[info.filePath()] = info.isSymLink() ? info.symLinkTarget().toUtf8()
                               : info.isFile() && f.open(QIODevice::ReadOnly) ? f.readAll()
                                                                              : QByteArray("dir");
    }
    return out;
}

}  // namespace quayline::test
