/*
 * Checks the Windows-1252 decoder and encoder against each other over all 256 bytes, then against
 * chosen characters inside and outside the page.
 */
#include "base/windows_1252.h"

#include <gtest/gtest.h>

namespace quayline {
namespace {

TEST(Windows1252, everyByteSurvivesAReadAndAWrite) {
    QByteArray all;
    // The counter is an int because an eight-bit one would wrap before 256 and never end the loop.
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    const auto written = encode_windows_1252(decode_windows_1252(all));
    ASSERT_TRUE(written);
    EXPECT_EQ(*written, all);
}

TEST(Windows1252, theCharactersOfThePageAndNoOthers) {
    EXPECT_EQ(decode_windows_1252("\x80URO \x9C\x9F \xC9"), QStringLiteral("€URO œŸ É"));
    EXPECT_EQ(encode_windows_1252(QStringLiteral("CAFÉ €URO Œ Ÿ")),
              QByteArray("CAF\xC9 \x80URO \x8C \x9F"));
    QChar refused;
    EXPECT_FALSE(encode_windows_1252(QStringLiteral("CAFÉ ΩMEGA"), &refused));
    EXPECT_EQ(refused, QChar(0x03A9));
    // A C1 control the page gives a printable character to has no byte.
    EXPECT_FALSE(encode_windows_1252(QString(QChar(0x80))));
}

}  // namespace
}  // namespace quayline
