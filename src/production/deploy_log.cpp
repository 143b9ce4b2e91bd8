/*
 * Turns the outcome of programming one base into a CSV line and appends it to the log, passing the
 * header along with each line for the file to use when it is new.
 */
#include "production/deploy_log.h"

#include "base/printable_text.h"

namespace quayline {

// The columns stand in the order in which deploy_log_line() lists its fields; change both
// together.
const QByteArray kDeployLogHeader =
    QByteArrayLiteral("time,port,device,file,cells,result,reason,firmware,serial_number\r\n");

namespace {

// A field as CSV carries it, its controls escaped: quoted when it holds a
// separator or a quote, quotes doubled.
QByteArray field(const QString& text) {
    QByteArray bytes = escaped_value(text).toUtf8();
    if (!bytes.contains(',') && !bytes.contains('"')) return bytes;
    // Doubled before the outer quotes are added, or those would be doubled too: 5" rack becomes
    // "5"" rack".
    bytes.replace('"', QByteArrayLiteral("\"\""));
    return '"' + bytes + '"';
}

}  // namespace

QByteArray deploy_log_line(const BaseOutcome& o, const QString& file_name) {
    // A local time prints without its offset in ISO format; converted to a fixed offset, it ends
    // in one, such as +02:00.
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

Result<std::unique_ptr<AppendFile>> open_deploy_log(const QString& path) {
    return AppendFile::open(path);
}

Status append_deploy_log(AppendFile& log, const BaseOutcome& outcome, const QString& file_name) {
    return log.append(deploy_log_line(outcome, file_name), kDeployLogHeader);
}

}  // namespace quayline
