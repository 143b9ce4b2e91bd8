// What a read-back is compared by, and the log line a base gets.
#include "production/deployment.h"

#include <gtest/gtest.h>

#include "production/deploy_log.h"

namespace quayline {
namespace {

// The image holds 0x10, 0x11, 0x12, 0x13 and the 4 passed below is the number of cells saved. A
// short answer is reported by its length. Otherwise the first differing cell is named, and a total
// follows only when there are more: in the last case cells 0, 2 and 3 differ, hence 3.
TEST(ReadBack, comparesEveryCellSentWhole) {
    ConfigImage image;
    for (int a = 0; a < 4; ++a) image.set(a, 0x10 + a);
    const struct {
        std::vector<std::uint8_t> back;
        QString reason;  // empty: the same
    } cases[] = {
        {{0x10, 0x11, 0x12, 0x13}, {}},
        // Cells beyond those sent are the base's own.
        {{0x10, 0x11, 0x12, 0x13, 0x99}, {}},
        {{0x10, 0x11, 0x12}, QStringLiteral("the base sent back 3 cells of the 4 saved")},
        {{0x10, 0x91, 0x12, 0x13},
         QStringLiteral("read back differs: cell 0x01 holds 0x91, saved 0x11")},
        {{0x00, 0x11, 0x00, 0x00},
         QStringLiteral("read back differs: cell 0x00 holds 0x00, saved 0x10 (3 cells differ)")},
    };
    for (const auto& c : cases) {
        const Status same = compare_read_back(image, 4, c.back);
        EXPECT_EQ(same.ok() ? QString() : same.reason(), c.reason);
    }
}

TEST(DeployLog, aLineQuotesWhatCsvMustAndEndsInCrLf) {
    // verified is not set here, which is what makes the line say FAILED.
    BaseOutcome o;
    o.device = QStringLiteral("/dev/ttyUSB0");
    o.port_name = QStringLiteral("COM2");
    o.cells = 97;
    o.reason = QStringLiteral("Comunication error, Try again");
    o.firmware = QStringLiteral("V \"3\"");
    o.serial_number = QStringLiteral("0012345678");
    // An offset of 3600 seconds is written as +01:00; the offset of 0 in the next test is written
    // as Z.
    o.finished_at = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7), Qt::OffsetFromUTC, 3600);
    EXPECT_EQ(deploy_log_line(o, QStringLiteral("shop.cfg")),
              QByteArray("2026-03-04T05:06:07+01:00,COM2,/dev/ttyUSB0,shop.cfg,97,FAILED,"
                         "\"Comunication error, Try again\",\"V \"\"3\"\"\",0012345678\r\n"));
}

// What a base sends is escaped before it reaches a log someone will print.
TEST(DeployLog, controlsAndLineBreaksAreEscaped) {
    BaseOutcome o;
    o.device = QStringLiteral("/dev/x\ny");
    o.verified = true;
    o.firmware = QStringLiteral("V1\x1B[2J\x07\r\n");
    o.finished_at = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7), Qt::OffsetFromUTC, 0);
    // Empty fields keep their commas, so the columns stay in place. The only raw CR LF is the one
    // that ends the line, so one base cannot take up two lines.
    EXPECT_EQ(deploy_log_line(o, QStringLiteral("a.cfg")),
              QByteArray("2026-03-04T05:06:07Z,,/dev/x\\x0Ay,a.cfg,0,verified,,"
                         "V1\\x1B[2J\\x07\\x0D\\x0A,\r\n"));
}

}  // namespace
}  // namespace quayline
