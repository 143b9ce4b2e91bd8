/*
 * Wraps a serial port so that opening, closing, breaks and transferred bytes leave lines of text,
 * while results and signals of the inner port pass through unchanged. TracingPort hands its lines
 * to a sink; ExchangeTrace supplies one that collects them, and empties its list when the port is
 * opened.
 */
#include "link/tracing_port.h"

#include <QTime>

namespace quayline {

namespace {
QString hex_bytes(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}
}  // namespace

TracingPort::TracingPort(SerialPort& inner, std::function<void(const QString&)> sink)
    : inner_(inner), sink_(std::move(sink)) {
    clock_.start();
    // Signal to signal, so that a waiting exchange can listen to this port instead of the inner
    // one.
    connect(&inner_, &SerialPort::data_arrived, this, &SerialPort::data_arrived);
    connect(&inner_, &SerialPort::failed, this, &SerialPort::failed);
}

void TracingPort::line(const QString& direction, const QString& what) {
    // 231400000 ns read as 231.4 ms.
    const double ms = static_cast<double>(clock_.nsecsElapsed()) / 1e6;
    sink_(QStringLiteral("%1 ms  %2  %3").arg(ms, 10, 'f', 1).arg(direction, what));
}

PortOpenError TracingPort::open(const QString& device, const LineSettings& settings) {
    // Runs ahead of the line() calls below, or a listener that empties the trace would drop the
    // open line too.
    if (on_open_) on_open_();
    // An exchange's times count from its opening, whose time of day is given.
    clock_.restart();
    const QString time_of_day = QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz"));
    const PortOpenError e = inner_.open(device, settings);
    const QString why = inner_.open_failure();
    const QString result = e == PortOpenError::None ? QStringLiteral("ok")
                           : why.isEmpty()          ? QStringLiteral("failed")
                                                    : QStringLiteral("failed (%1)").arg(why);
    line(QStringLiteral("---"),
         QStringLiteral("open %1 %2: %3, at %4")
             .arg(device, line_settings_text(settings), result, time_of_day));
    if (e == PortOpenError::None && !inner_.opening_notes().isEmpty())
        line(QStringLiteral("---"), inner_.opening_notes());
    return e;
}

void TracingPort::close() {
    // Asked before the inner port closes; closing a port that is not open leaves no line.
    if (inner_.is_open()) line(QStringLiteral("---"), QStringLiteral("close"));
    inner_.close();
}

bool TracingPort::set_break(bool on) {
    const bool ok = inner_.set_break(on);
    line(QStringLiteral("---"),
         QStringLiteral("break %1%2")
             .arg(on ? QStringLiteral("on") : QStringLiteral("off"),
                  ok ? QString() : QStringLiteral(" (not supported by the line)")));
    return ok;
}

QByteArray TracingPort::read(qint64 max) {
    const QByteArray bytes = inner_.read(max);
    if (!bytes.isEmpty()) line(QStringLiteral("PC<"), hex_bytes(bytes));
    return bytes;
}

bool TracingPort::write(const QByteArray& bytes) {
    // Traced ahead of the write, so the bytes show up even when it fails.
    line(QStringLiteral("PC>"), hex_bytes(bytes));
    return inner_.write(bytes);
}

ExchangeTrace::ExchangeTrace(SerialPort& inner)
    : port_(inner, [this](const QString& line) {
          // A full trace keeps its first 20000 lines and drops later ones until the next open.
          if (lines_.size() < kMaxLines) lines_ << line;
      }) {
    port_.set_on_open([this] { lines_.clear(); });
}

QString ExchangeTrace::text() const {
    QString all;
    for (const QString& line : lines_) all += line + QLatin1Char('\n');
    return all;
}

}  // namespace quayline
