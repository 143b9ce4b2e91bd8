#include "production/deploy_log.h"

#include <QFile>

#include "platform/file_lock.h"

namespace quayline {

const QByteArray kDeployLogHeader =
    QByteArrayLiteral("time,port,device,file,cells,result,reason,firmware,serial_number\r\n");

namespace {

// How long a run waits for another one writing its line.
constexpr int kLockWaitMs = 10000;

// A field as CSV carries it: quoted when it holds a separator, a quote or a
// line end, quotes doubled.
QByteArray field(const QString& text) {
    QByteArray bytes = text.toUtf8();
    if (!bytes.contains(',') && !bytes.contains('"') && !bytes.contains('\r') &&
        !bytes.contains('\n'))
        return bytes;
    bytes.replace('"', QByteArrayLiteral("\"\""));
    return '"' + bytes + '"';
}

Status open_for_append(QFile& file) {
    if (file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) return {};
    return failure(file.fileName() + QStringLiteral(": ") + file.errorString());
}

}  // namespace

QByteArray deploy_log_line(const BaseOutcome& o, const QString& file_name) {
    const QString time =
        o.finished_at.toOffsetFromUtc(o.finished_at.offsetFromUtc()).toString(Qt::ISODate);
    QList<QByteArray> fields{
        field(time),
        field(o.port_name),
        field(o.device),
        field(file_name),
        QByteArray::number(o.cells),
        o.verified ? QByteArrayLiteral("verified") : QByteArrayLiteral("FAILED"),
        field(o.reason),
        field(o.firmware),
        field(o.serial_number)};
    return fields.join(',') + "\r\n";
}

Status check_deploy_log(const QString& path) {
    QFile file(path);
    return open_for_append(file);
}

Status append_deploy_log(const QString& path, const BaseOutcome& outcome,
                         const QString& file_name) {
    // Only the header needs the turn: whether the file is new and the first
    // line go together.
    auto lock = FileLock::take(path + QStringLiteral(".lock"), kLockWaitMs);
    if (!lock) return lock.failure();
    QFile file(path);
    if (Status opened = open_for_append(file); !opened) return opened;
    QByteArray bytes = deploy_log_line(outcome, file_name);
    if (file.size() == 0) bytes.prepend(kDeployLogHeader);
    if (file.write(bytes) != bytes.size())
        return failure(path + QStringLiteral(": ") + file.errorString());
    return {};
}

}  // namespace quayline
