#include <gtest/gtest.h>


#include "support/cli_run.h"
#include "support/temp_files.h"

namespace quayline {
namespace {

using test::CliRun;

CliRun cli(const QStringList& args) { return test::run_cli(QStringLiteral(QUAYLINE_CLI), args); }

QByteArray default_file_with(const std::map<int, int>& changes, const QByteArray& tail) {
    // The default configuration, cell by cell, as this program writes it.
    const int defaults[97] = {
        1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6, 0x4A, 0x0D, 0xC1, 0x01, 0x10,
        0x08, 0x2A, 0x02, 0, 0, 0, 0x46, 0, 0, 0, 0x02, 0, 0, 0, 0, 0xFF, 0x60, 0x01, 0, 0,
        0, 0, 0x02, 0, 0x08, 0x0D, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFE, 0xFE, 0xFE, 0xFE,
        0xFE, 0xFF};
    QByteArray out;
    for (int a = 0; a < 97; ++a) {
        const auto it = changes.find(a);
        out += ' ' + QByteArray::number(it == changes.end() ? defaults[a] : it->second) + " \r\n";
    }
    return out + tail;
}

TEST(CliInfo, defaultConfigurationHasNoDifferences) {
    test::TempFiles dir;
    const QString path = dir.write(QStringLiteral("d.cfg"), default_file_with({}, ""));
    const CliRun r = cli({QStringLiteral("info"), path});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("cfg_size 97\nport 0\nspeed 9600\nparity N\ndata_bits 8\n"
                                    "stop_bits 2\nterminator 10\nlink_via_keyboard 0\nrs485_mode OFF\n"));
}

TEST(CliInfo, listsEachDifferenceInSlotOrder) {
    test::TempFiles dir;
    const QString path = dir.write(
        QStringLiteral("d.cfg"),
        default_file_with({{0x02, 65}, {0x13, 0x48}, {0x18, 0x28}, {0x2C, 0x13}},
                          "RS232 PARAMETERS:\r\n 1\r\n19200\r\nE\r\n7\r\n1\r\n 13\r\n 1\r\n"
                          "RS485 MODE:\r\nON\r\n"));
    const CliRun r = cli({QStringLiteral("info"), path});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, QStringLiteral("cfg_size 97\nport 1\nspeed 19200\nparity E\ndata_bits 7\n"
                                    "stop_bits 1\nterminator 13\nlink_via_keyboard 1\nrs485_mode ON\n"
                                    "0x02 Preamble 1 = 0x41\n"
                                    "0x13 38400 Baud\n"
                                    "0x18 ABC active\n"
                                    "0x2C 3 NAK Timeout Retries\n"
                                    "0x2C CR->CRLF enabled\n"));
}

TEST(CliInfo, errorsNameTheFileAndLine) {
    test::TempFiles dir;
    const QString bad = dir.write(QStringLiteral("bad.cfg"), " 1 \r\n 999 \r\n");
    CliRun r = cli({QStringLiteral("info"), bad});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, QStringLiteral("quayline-cli: ") + bad +
                         QStringLiteral(":2: the value 999 is outside 0..255\n"));
    EXPECT_TRUE(r.out.isEmpty());

    r = cli({QStringLiteral("info"), dir.path(QStringLiteral("none.cfg"))});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("none.cfg: the file doesn't exist")));

    r = cli({QStringLiteral("frobnicate")});
    EXPECT_EQ(r.status, 2);
    r = cli({QStringLiteral("--help")});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.out.contains(QStringLiteral("info FILE.cfg")));
}

}  // namespace
}  // namespace quayline
