#pragma once

#include <QByteArray>
#include <QString>

#include "base/result.h"
#include "production/deployment.h"

namespace quayline {

// The first line of a production log.
extern const QByteArray kDeployLogHeader;

// One base's line of the log, CSV with CR LF: time (ISO 8601), port, device,
// file, cells, result, reason, firmware version, serial number.
QByteArray deploy_log_line(const BaseOutcome& outcome, const QString& file_name);

// Checks that the log can be appended to, before any base is programmed.
Status check_deploy_log(const QString& path);

// Appends one base's line, with the header first when the file is new. The
// line goes out in one write on a file opened for appending, and runs that
// share the log take turns for it, so lines never mix nor a header repeats.
Status append_deploy_log(const QString& path, const BaseOutcome& outcome, const QString& file_name);

}  // namespace quayline
