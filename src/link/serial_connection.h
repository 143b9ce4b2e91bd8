#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include "core/app_state.h"
#include "link/base_connection.h"
#include "link/link_port.h"
#include "link/link_wait.h"
#include "link/port_names.h"

namespace quayline {

// The intervals of a serial exchange, in milliseconds. Tests shorten them.
struct SerialTimings {
    int break_ms = 220;    // line break before every command
    int answer_ms = 5000;  // first answer, and each pair of a stream
    int echo_ms = 3000;    // echo of one save record
};

// Reasons of failed serial exchanges, as the user reads them.
inline const QString kNotConnected = QStringLiteral("Base not connected or bad parameters");
inline const QString kUndefined = QStringLiteral("Undefined: Please check parameters");
inline const QString kTryAgain = QStringLiteral("Comunication error, Try again");
inline const QString kCommErrorTitle = QStringLiteral("Comunication error");
inline const QString kSaveNeedsKeyboardLine = QStringLiteral(
    "The editing masks of this configuration reach cell 254. Addresses 254 and 255 end a "
    "save on the serial line, so it cannot carry this configuration.\r\n"
    "Store it through the keyboard line, or remove some mask functions.");

// Bounds on what a base may send, so that a line that talks without end
// fails the exchange instead of growing the tool or keeping it busy.
inline constexpr int kMaxVersionChars = 255;
inline constexpr int kMaxDefaultsPairs = 256;
inline constexpr int kMaxStxSearchPairs = 64;

// The cells a serial save sends: up to and including the mask area's end,
// or all cells in use when the image has no area end.
int serial_save_count(const ConfigImage& image, int cfg_size);

// The command protocol with the base over the serial line. One exchange at a
// time, on the calling thread; waits run the event loop. The line settings
// are read at the start of every exchange, so a port the user chooses later
// is the one used.
class SerialConnection : public BaseConnection {
public:
    SerialConnection(SerialPort& port, const LinkSettings& settings,
                     DeviceResolver devices = &port_device_name, SerialTimings timings = {},
                     PortNamer names = &com_port_name);

    SerialTimings& timings() { return timings_; }
    const DeviceResolver& devices() const { return devices_; }

    Status check() override;
    Reception load(TransferObserver& observer) override;
    Transmission save(const ConfigImage& image, int cfg_size, TransferObserver& observer) override;
    Status start_defaults() override;
    Reception reload_defaults(TransferObserver& observer) override;
    Result<QString> version(TransferObserver& observer) override;
    // The serial line has no reset command.
    Status reset() override;
    FailureNotice failure_notice(LinkOperation operation) const override;

private:
    Status open();
    Status common_opening(const QByteArray& command, const QString& missing_text);
    Status sync_to_stx(const QString& missing_text);
    Reception receive_cells(TransferObserver& observer);
    Result<QString> read_until_etx(int max_pairs);
    Status send_records(const ConfigImage& image, int cfg_size, TransferObserver& observer,
                        int& cells_sent);
    void flush_input();
    void line_break();
    bool wait_for(qint64 count);
    bool read_char(char& c);
    int read_pair();

    SerialPort& port_;
    const LinkSettings& settings_;
    DeviceResolver devices_;
    PortNamer names_;
    SerialTimings timings_;
    Deadline deadline_;
    // Set when the port reports a hang-up or an error, until the next open:
    // no wait on that line can be answered any more.
    bool line_failed_ = false;
    // Ends the port's hang-up notice when the connection goes first.
    QObject notice_context_;
};

}  // namespace quayline
