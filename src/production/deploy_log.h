#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

#include "base/result.h"
#include "platform/append_file.h"
#include "production/deployment.h"

namespace quayline {

// The first line of a production log.
extern const QByteArray kDeployLogHeader;

// One base's line of the log, CSV with CR LF: time (ISO 8601), port, device,
// file, cells, result, reason, firmware version, serial number. Control
// characters (a base's version may hold any) are escaped as the tool's
// messages escape them, so the log is safe to print.
QByteArray deploy_log_line(const BaseOutcome& outcome, const QString& file_name);

// Opens the log before any base is programmed and holds it to the end of
// the run; a log that cannot be written is refused then, naming the file.
Result<std::unique_ptr<AppendFile>> open_deploy_log(const QString& path);

// Appends one base's line whole, with the header first when the file is new;
// runs that share the log take turns, so lines never mix nor a header repeats.
Status append_deploy_log(AppendFile& log, const BaseOutcome& outcome, const QString& file_name);

}  // namespace quayline
