// quayline-cli deploy and ports: a production bench of several bases at
// once, and the serial ports a technician can name.

#include "app/cli/cli.h"
#include "app/cli/cli_options.h"
#include "link/device_port.h"
#include "link/telnet_com_port.h"
#include "production/deploy_log.h"
#include "production/deployment.h"
#include "production/serial_ports.h"

namespace quayline::cli {

namespace {

const char* const kDeployUsage =
    "deploy FILE.cfg --port DEV [--port DEV ...] [--log LOG.csv] [--settings 9600,N,8,2]";

struct DeployOptions {
    QStringList devices;
    QString log;
    // Stays in force when --settings is absent, because parse_deploy hands this value back to
    // ParsedArgs as the fallback.
    QString settings_text = QStringLiteral("9600,N,8,2");
    QStringList files;
};

// Tells what is wrong with the arguments; empty when they are usable.
QString parse_deploy(const QStringList& args, DeployOptions& o) {
    const ParsedArgs p(args, {{"--port", true}, {"--log", true}, {"--settings", true}});
    // This test comes before the general ones: --keyboard is not among the options declared above,
    // so it would otherwise get the bare "unknown option" answer instead of being pointed to save.
    if (p.fault_option() == QLatin1String("--keyboard"))
        return QStringLiteral(
            "deploy programs bases on serial ports; the keyboard line is one per "
            "machine: use save --keyboard for that base");
    if (p.fault() == ParsedArgs::Fault::MissingValue)
        return p.fault_option() + QStringLiteral(" needs a value");
    if (p.fault() == ParsedArgs::Fault::UnknownOption)
        return QStringLiteral("unknown option ") + p.fault_option();
    o.devices = p.values("--port");
    o.log = p.value("--log");
    o.settings_text = p.value("--settings", o.settings_text);
    o.files = p.positional();
    // Exactly one configuration goes to all the ports, so a second file is refused just like a
    // missing one, and so is a command without --port.
    if (o.files.size() != 1 || o.devices.isEmpty())
        return QStringLiteral("usage: ") + QLatin1String(kDeployUsage);
    return {};
}

}  // namespace

// Whatever can be refused from the arguments, the file or the log is refused first with kBadInput;
// from start() on, trouble with a base or the log gives kFailure instead, so a script can tell
// that bases may have been written.
int run_deploy(const QStringList& args, Streams& io) {
    DeployOptions o;
    if (const QString wrong = parse_deploy(args, o); !wrong.isEmpty()) {
        io.err << "quayline-cli: " << wrong << "\n";
        return kBadInput;
    }
    // Each entry of devices is deployed as a base of its own, so a repeated port would be driven
    // by two of them at once.
    if (const QString twice = device_named_twice(o.devices); !twice.isEmpty()) {
        io.err << "quayline-cli: the port " << twice << " is named twice\n";
        return kBadInput;
    }
    const auto line = parse_line_settings(o.settings_text);
    if (!line) {
        io.err << "quayline-cli: bad line settings '" << o.settings_text << "' (like 9600,N,8,2)\n";
        return kBadInput;
    }
    CfgFileContents contents;
    if (const int status = read_config(o.files[0], contents, io); status != kOk) return status;
    if (const int status = refuse_no_cells(o.files[0], contents, io); status != kOk) return status;
    if (const int status = refuse_cut_file(o.files[0], contents, io); status != kOk) return status;
    AppState state;
    apply_cfg_contents(state, contents);
    // Only the refusal matters here: the count itself is not used, but its reason is told once for
    // the file rather than by each base.
    if (const Result<int> count = cells_to_deploy(state.cfg_image, state.cfg_size); !count) {
        io.err << "quayline-cli: " << o.files[0] << ": " << count.reason() << "\n";
        return kBadInput;
    }
    // The log is opened, and held, before any base is touched: a log that
    // cannot be written would lose the record of bases already programmed.
    std::unique_ptr<AppendFile> log;
    if (!o.log.isEmpty()) {
        auto opened = open_deploy_log(o.log);
        if (!opened) {
            io.err << "quayline-cli: " << opened.failure().path << ": " << opened.failure().reason
                   << "\n";
            return kBadInput;
        }
        log = std::move(*opened);
    }

    // The line comes from --settings or its default, not from the link settings that the file may
    // have put into state.
    DeployPlan plan{o.files[0], state.cfg_image, state.cfg_size, *line, o.devices};
    // A factory is passed instead of a port, so that each call yields a separate DevicePort and
    // bases worked at the same time need not share one.
    Deployment deployment(std::move(plan), [] { return std::make_unique<DevicePort>(); });
    // Lines in the order the ports were given, each as soon as those before
    // it are done.
    std::vector<bool> done(static_cast<std::size_t>(o.devices.size()), false);
    int next_line = 0;
    bool log_failed = false;
    // The handler refers to locals of this function, deployment included, so they must outlive the
    // run; waiting below before returning ensures that. Log lines are appended in the order the
    // bases finish, unlike the lines on standard output.
    QObject::connect(&deployment, &Deployment::base_finished, [&](int base) {
        if (log) {
            // Each base's line is tried: a full disk may have room again.
            if (const Status logged = append_deploy_log(*log, deployment.outcome(base), o.files[0]);
                !logged) {
                io.err << "quayline-cli: " << logged.failure().path << ": "
                       << logged.failure().reason << "\n";
                io.err.flush();
                // Remembered until the end: the other bases carry on, but the run cannot return
                // kOk once a record is missing.
                log_failed = true;
            }
        }
        done[static_cast<std::size_t>(base)] = true;
        while (next_line < static_cast<int>(done.size()) &&
               done[static_cast<std::size_t>(next_line)]) {
            const BaseOutcome& shown = deployment.outcome(next_line++);
            io.out << shown.device << ": " << outcome_text(shown) << "\n";
            io.out.flush();
        }
    });
    // Started only after the handler is connected, so that a base that fails at once still gets
    // its line.
    deployment.start();
    wait_until_finished(deployment);
    return deployment.all_verified() && !log_failed ? kOk : kFailure;
}

int run_ports(const QStringList& args, Streams& io) {
    if (!args.isEmpty()) {
        io.err << "quayline-cli: usage: ports\n";
        return kBadInput;
    }
    const std::vector<SerialPortEntry> ports = serial_ports();
    // A machine without ports is a valid answer, not a failure, so the status stays kOk.
    if (ports.empty()) {
        io.out << "no serial ports\n";
        return kOk;
    }
    const auto or_dash = [](const QString& text) {
        return text.isEmpty() ? QStringLiteral("-") : printable(text, 60);
    };
    for (const SerialPortEntry& p : ports) {
        QString stands_for = p.port_name.isEmpty() ? QStringLiteral("-") : p.port_name;
        // Shows which variable gave the name: COM3 set that way reads "COM3 (QUAYLINE_COM3)".
        if (p.named_by_environment) stands_for += QStringLiteral(" (QUAYLINE_%1)").arg(p.port_name);
        io.out << p.device << "\n"
               << "  port in Quayline: " << stands_for << "\n";
        // Tested before listed_by_system, so a network port gets this note even if the system does
        // not list it. Both notes skip the description and USB lines below.
        if (is_network_port_name(p.device)) {
            io.out << "  (a port on a serial device server, RFC 2217)\n";
            continue;
        }
        if (!p.listed_by_system) {
            io.out << "  (not listed by the system as a serial port)\n";
            continue;
        }
        io.out << "  description: " << or_dash(p.description) << "\n"
               << "  manufacturer: " << or_dash(p.manufacturer) << "\n"
               << "  serial number: " << or_dash(p.serial_number) << "\n"
               << "  USB vendor:product: " << or_dash(p.usb_id) << "\n";
    }
    return kOk;
}

}  // namespace quayline::cli
