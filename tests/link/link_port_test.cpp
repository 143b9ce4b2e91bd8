/*
 * Checks how the link port is opened from the settings, how failures are worded for the user and
 * how port numbers become device names, all against a fake port. Three of the link tests go
 * through check_link_port, which runs the program's own flow, then read the outcome from its
 * result, the scripted prompt and what the fake port recorded. The naming and parsing tests call
 * their functions directly. Two of them change QUAYLINE_COM2, which the whole process shares, so
 * they unset it before they end.
 */
#include "link/link_port.h"

#include <gtest/gtest.h>

#include "link/fake_base_port.h"
#include "link/link_flow.h"
#include "link/port_names.h"
#include "link/recording_connection.h"
#include "link/serial_connection.h"
#include "support/scripted_prompt.h"

namespace quayline {
namespace {

using test::FakeBasePort;

// Which numbers are valid is left to port_device_name, but the name handed on is made up: 2 gives
// "dev2" whatever the platform or environment calls that port. A number without a device gives a
// null string.
DeviceResolver devices_for_real_port_numbers() {
    return [](int n) {
        return port_device_name(n).isEmpty() ? QString() : QStringLiteral("dev%1").arg(n);
    };
}

// The check the dialogs run before an exchange, through the program's flow.
bool check_link_port(SerialPort& port, const LinkSettings& settings, Prompt& prompt) {
    AppState state;
    // This must come before the connection is built, since the connection is given the state's
    // settings and not the caller's.
    state.link_settings = settings;
    SerialConnection serial(port, state.link_settings, devices_for_real_port_numbers());
    test::RecordingConnection keyboard;
    HeadlessFlowHost host;
    return LinkFlow(state, prompt, host, serial, keyboard).check_before_exchange();
}

TEST(LinkPort, checkNamesEachKindOfFailure) {
    const struct {
        PortOpenError error;
        int port;
        QString text;
    } cases[] = {
        {PortOpenError::InvalidPort, 2,
         QStringLiteral("Sorry, can't open COM2\rPlease, review configuration and retry")},
        {PortOpenError::AlreadyOpen, 3,
         QStringLiteral("Sorry, COM3 already opened.\rPlease, close all aplications that are using "
                        "this port.")},
        {PortOpenError::Other, 4, QStringLiteral("Sorry, unexpected error while opening COM4")},
    };
    for (const auto& c : cases) {
        // A fresh port and prompt for each case keep the message and beep counts from adding up
        // across cases.
        BaseSimulator base;
        FakeBasePort port(base);
        port.open_error = c.error;
        ScriptedPrompt prompt;
        LinkSettings settings;
        settings.port = static_cast<std::int16_t>(c.port);
        EXPECT_FALSE(check_link_port(port, settings, prompt));
        // Fatal on a mismatch, because the lines below index the first message.
        ASSERT_EQ(prompt.messages().size(), 1u);
        EXPECT_EQ(prompt.messages()[0].title, QString());
        EXPECT_EQ(prompt.messages()[0].text, c.text);
        EXPECT_EQ(prompt.messages()[0].icon, PromptIcon::Error);
        EXPECT_EQ(prompt.beeps(), 1);
        EXPECT_FALSE(port.is_open());
    }
}

TEST(LinkPort, checkOpensWithTheFileSpeedAndClosesAgain) {
    BaseSimulator base;
    FakeBasePort port(base);
    ScriptedPrompt prompt;
    LinkSettings settings;
    settings.port = 2;
    settings.speed = QStringLiteral("38400");
    settings.parity = QStringLiteral("E");
    EXPECT_TRUE(check_link_port(port, settings, prompt));
    EXPECT_EQ(port.opened_device, QStringLiteral("dev2"));
    // Speed and parity come from the settings above; the 8 data bits and two stop bits are not set
    // here, so they come with the defaults.
    EXPECT_EQ(port.opened_settings, (LineSettings{38400, 'E', 8, StopBits::Two}));
    EXPECT_FALSE(port.is_open());
    EXPECT_TRUE(prompt.events().empty());
}

TEST(LinkPort, portZeroIsAnInvalidPortNumber) {
    BaseSimulator base;
    FakeBasePort port(base);
    ScriptedPrompt prompt;
    // Default settings carry port 0, for which the resolver has no device. The check therefore
    // fails before the port is asked to open, and the open count stays 0.
    EXPECT_FALSE(check_link_port(port, LinkSettings{}, prompt));
    EXPECT_EQ(prompt.messages()[0].text,
              QStringLiteral("Sorry, can't open COM0\rPlease, review configuration and retry"));
    EXPECT_EQ(port.opens, 0);
}

TEST(LinkPort, testSettingsIsSilentAndTrueForNone) {
    BaseSimulator base;
    FakeBasePort port(base);
    // With the port primed to fail, a true result for the default port 0 shows that "none" passes
    // without depending on an open. check_link_port treats the same 0 as an error.
    port.open_error = PortOpenError::Other;
    LinkSettings settings;
    EXPECT_TRUE(test_link_settings(port, settings, devices_for_real_port_numbers()));
    settings.port = 1;
    EXPECT_FALSE(test_link_settings(port, settings, devices_for_real_port_numbers()));
    port.open_error = PortOpenError::None;
    EXPECT_TRUE(test_link_settings(port, settings, devices_for_real_port_numbers()));
    EXPECT_FALSE(port.is_open());
}

TEST(PortNames, environmentPointsAPortElsewhere) {
#ifdef Q_OS_WIN
    GTEST_SKIP() << "the serial devices named here are Unix paths; Windows names ports COMn";
#endif
    // Clears any value inherited from the environment, so the built-in name is seen first: COM2 is
    // ttyS1, one less than its number.
    qunsetenv("QUAYLINE_COM2");
    EXPECT_EQ(port_device_name(2), QStringLiteral("/dev/ttyS1"));
    qputenv("QUAYLINE_COM2", "/dev/pts/7");
    EXPECT_EQ(port_device_name(2), QStringLiteral("/dev/pts/7"));
    EXPECT_EQ(port_device_name(1), QStringLiteral("/dev/ttyS0"));
    qunsetenv("QUAYLINE_COM2");
    EXPECT_TRUE(port_device_name(0).isEmpty());
    EXPECT_TRUE(port_device_name(5).isEmpty());
}

// A port that says why it failed is named as the user chose it: COMn where
// the device is what COMn stands for, else as given.
TEST(PortNames, aPortsOwnFailureNamesItAsTheUserChoseIt) {
    class SayingPort : public FakeBasePort {
    public:
        using FakeBasePort::FakeBasePort;
        QString open_failure() const override {
            return QStringLiteral("rfc2217://bench-3:7001: the connection was refused");
        }
    };
    BaseSimulator base;
    SayingPort port(base);
    // Makes port 2 stand for exactly the device named in the failure text. That match is what
    // turns the leading device name into "COM2 (device)"; in the second call the resolver gives
    // the same device for port 1, yet the text stays as given.
    qputenv("QUAYLINE_COM2", "rfc2217://bench-3:7001");
    EXPECT_EQ(port_failure_text(port, 2, &port_device_name),
              QStringLiteral("COM2 (rfc2217://bench-3:7001): the connection was refused"));
    // The command-line tool's port 1 stands for the device it was given.
    EXPECT_EQ(
        port_failure_text(port, 1, [](int) { return QStringLiteral("rfc2217://bench-3:7001"); }),
        port.open_failure());
    qunsetenv("QUAYLINE_COM2");
}

TEST(PortNames, windowsPortsFromTenOnAreInTheDeviceNamespace) {
    // Only COM followed by nothing but digits, from 10 up, gains the prefix. Letter case is kept,
    // and a name that already has the prefix is not given a second one.
    const struct {
        const char* name;
        const char* device;
    } cases[] = {
        {"COM1", "COM1"},
        {"COM9", "COM9"},
        {"COM10", R"(\\.\COM10)"},
        {"com12", R"(\\.\com12)"},
        {"COM", "COM"},
        {"COM1x", "COM1x"},
        {"COM+12", "COM+12"},
        {R"(\\.\COM12)", R"(\\.\COM12)"},
        {"LPT12", "LPT12"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(windows_device_path(QString::fromUtf8(c.name)), QString::fromUtf8(c.device))
            << c.name;
}

TEST(PortNames, lineSettingsText) {
    const auto s = parse_line_settings(QStringLiteral("9600,N,8,2"));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->baud, 9600);
    // One start bit, 8 data bits, no parity bit and 2 stop bits make 11.
    EXPECT_DOUBLE_EQ(bits_per_character(*s), 11.0);
    EXPECT_TRUE(parse_line_settings(QStringLiteral("19200,E,7,1.5")));
    // The malformed texts include a missing field, a speed that is not a number, an unknown
    // parity, 9 data bits and 3 stop bits.
    for (const char* bad : {"", "9600,N,8", "fast,N,8,2", "9600,X,8,2", "9600,N,9,2", "9600,N,8,3"})
        EXPECT_FALSE(parse_line_settings(QLatin1String(bad))) << bad;
}

}  // namespace
}  // namespace quayline
