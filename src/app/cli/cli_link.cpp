// quayline-cli's link commands: load, save, defaults and version against a
// base on a serial device, over the same protocol code as the program.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <memory>

#include "app/cli/cli.h"
#include "app/cli/cli_options.h"
#include "core/app_state.h"
#include "core/cfg_file.h"
#include "link/device_port.h"
#include "link/keyboard_connection.h"
#include "link/link_flow.h"
#include "link/no_progress.h"
#include "link/port_names.h"
#include "link/serial_connection.h"
#include "link/telnet_com_port.h"
#include "link/tracing_port.h"
#include "production/deployment.h"

namespace quayline::cli {

namespace {

struct Options {
    QString device;
    QString settings_text = QStringLiteral("9600,N,8,2");
    LineSettings line;
    bool trace = false;
    QStringList files;
};

// Parses --port DEVICE, --settings TEXT, --trace and the file arguments.
bool parse(const QStringList& args, Options& o, int files, const char* usage, Streams& io) {
    const ParsedArgs p(args, {{"--port", true}, {"--settings", true}, {"--trace"}});
    if (p.fault() == ParsedArgs::Fault::MissingValue)
        io.err << "quayline-cli: " << p.fault_option() << " needs a value\n";
    else if (p.fault() == ParsedArgs::Fault::UnknownOption)
        io.err << "quayline-cli: unknown option " << p.fault_option() << "\n";
    o.device = p.value("--port");
    o.settings_text = p.value("--settings", o.settings_text);
    o.trace = p.has("--trace");
    o.files = p.positional();
    if (p.fault() != ParsedArgs::Fault::None || o.device.isEmpty() || o.files.size() != files) {
        io.err << "quayline-cli: usage: " << usage << "\n";
        return false;
    }
    const auto line = parse_line_settings(o.settings_text);
    if (!line) {
        io.err << "quayline-cli: bad line settings '" << o.settings_text << "' (like 9600,N,8,2)\n";
        return false;
    }
    o.line = *line;
    // Named once, as the serial port will open it, in the checks and messages.
    o.device = serial_device_path(o.device);
    return true;
}

// The device as a message quotes it: a name of any length makes no huge line.
QString quoted_device(const QString& device) {
    constexpr int kLongestShown = 200;
    return device.size() <= kLongestShown ? device
                                          : device.left(kLongestShown) + QStringLiteral("...");
}

// Nothing to show while cells cross the line.
class NoTransfer : public TransferObserver {
public:
    void transfer_started() override {}
    void cell_transferred(int) override {}
    void transfer_finished() override {}
};

// The program's link operations on the named device: port number 1 stands
// for it, so the messages read as the program's own.
class CliLink {
public:
    CliLink(const Options& o, Streams& io)
        : prompt_(io.err),
          tracer_(o.trace ? std::make_unique<TracingPort>(serial_,
                                                          [&io](const QString& line) {
                                                              io.err << line << "\n";
                                                              io.err.flush();
                                                          })
                          : nullptr),
          connection_(port(), state.link_settings, [device = o.device](int) { return device; }),
          flow_(state, prompt_, host_, connection_, keyboard_) {
        state.link_settings.port = 1;
        state.link_settings.set_line(o.line);
        // The program's own message for a line that fails names no port: a
        // network port says what was lost, once.
        QObject::connect(&serial_, &SerialPort::failed, &serial_, [this, &io] {
            if (!serial_.open_failure().isEmpty())
                io.err << "quayline-cli: " << serial_.open_failure() << "\n";
        });
    }
    LinkFlow& flow() { return flow_; }
    // Reads the base's memory without touching the program state.
    Reception read_back() {
        NoTransfer quiet;
        return connection_.load(quiet);
    }
    // Opens and closes once, reporting the device by name as well.
    bool check(const QString& device, Streams& io) {
        if (flow_.check_before_exchange()) return true;
        // A network port's messages name it already.
        if (!is_network_port_name(device))
            io.err << "quayline-cli: (COM1 is " << quoted_device(device) << ")\n";
        return false;
    }
    AppState state;

private:
    SerialPort& port() { return tracer_ ? static_cast<SerialPort&>(*tracer_) : serial_; }

    StderrPrompt prompt_;
    DevicePort serial_;
    std::unique_ptr<TracingPort> tracer_;
    HeadlessFlowHost host_;
    SerialConnection connection_;
    // Never chosen here (the serial commands set the serial link).
    std::unique_ptr<KeyboardRunner> keyboard_runner_ = make_windowless_keyboard_runner();
    KeyboardConnection keyboard_{*keyboard_runner_};
    LinkFlow flow_;
};

}  // namespace

int run_load(const QStringList& args, Streams& io) {
    Options o;
    if (!parse(args, o, 1, "load --port DEVICE [--settings 9600,N,8,2] [--trace] OUT.cfg", io))
        return kBadInput;
    if (const int status = refuse_output(o.files[0], io); status != kOk) return status;
    CliLink c(o, io);
    if (!c.check(o.device, io) || !c.flow().load_from_base()) return kFailure;
    if (c.state.cfg_size == 0) {
        io.err << "quayline-cli: the base sent no cells\n";
        return kFailure;
    }
    return write_config_output(c.state, o.files[0], io);
}

int run_defaults(const QStringList& args, Streams& io) {
    Options o;
    if (!parse(args, o, 1, "defaults --port DEVICE [--settings ...] [--trace] OUT.cfg", io))
        return kBadInput;
    if (const int status = refuse_output(o.files[0], io); status != kOk) return status;
    CliLink c(o, io);
    if (!c.check(o.device, io)) return kFailure;
    NoProgress quiet;
    const std::optional<int> received = c.flow().restore_base_defaults(quiet);
    if (!received) return kFailure;
    c.state.cfg_size = *received;
    if (*received == 0) {
        io.err << "quayline-cli: the base sent no cells\n";
        return kFailure;
    }
    return write_config_output(c.state, o.files[0], io);
}

int run_save(const QStringList& all_args, Streams& io) {
    QStringList args = all_args;
    const bool verify = args.removeAll(QStringLiteral("--verify")) > 0;
    Options o;
    if (!parse(args, o, 1, "save --port DEVICE [--verify] [--settings ...] [--trace] FILE.cfg", io))
        return kBadInput;
    CfgFileContents contents;
    if (const int status = read_config(o.files[0], contents, io); status != kOk) return status;
    if (const int status = refuse_no_cells(o.files[0], contents, io); status != kOk) return status;
    if (const int status = refuse_cut_file(o.files[0], contents, io); status != kOk) return status;
    QElapsedTimer clock;
    clock.start();
    CliLink c(o, io);
    const LinkSettings line = c.state.link_settings;
    apply_cfg_contents(c.state, contents);
    // The line is the one asked for here, not the one the file carries.
    c.state.link_settings = line;
    c.state.link_kind = LinkKind::Serial;
    if (!c.check(o.device, io)) return kFailure;
    if (!c.flow().save_to_base()) return kFailure;
    io.out << "saved " << c.state.cfg_size << " cells\n";
    if (!verify) return kOk;
    // Read back as a load reads, and compared as deploy compares.
    const Reception back = c.read_back();
    const int count = serial_save_count(c.state.cfg_image, c.state.cfg_size);
    const Status same =
        back.outcome ? compare_read_back(c.state.cfg_image, count, back.cells) : back.outcome;
    if (!same) {
        io.err << "quayline-cli: read back: " << same.reason() << "\n";
        return kFailure;
    }
    io.out << "verified " << count << " cells in "
           << QString::number(static_cast<double>(clock.elapsed()) / 1000.0, 'f', 1) << " s\n";
    return kOk;
}

int run_version(const QStringList& args, Streams& io) {
    Options o;
    if (!parse(args, o, 0, "version --port DEVICE [--settings ...] [--trace]", io))
        return kBadInput;
    CliLink c(o, io);
    if (!c.check(o.device, io) || !c.flow().read_base_version()) return kFailure;
    io.out << printable(c.state.base_version_text, kVersionShown) << "\n";
    return kOk;
}

}  // namespace quayline::cli
