#include "core/command_line.h"

#include <gtest/gtest.h>

namespace quayline {
namespace {

TEST(CommandLine, flagsAreSubstringsOfTheUpperCasedLine) {
    const struct {
        QStringList args;
        bool supervisor;
        bool test;
    } cases[] = {
        {{}, false, false},
        {{QStringLiteral("/supervisor")}, true, false},
        {{QStringLiteral("x/SUPERVISORy")}, true, false},
        {{QStringLiteral("supervisor")}, false, false},
        {{QStringLiteral("TEST")}, false, true},
        {{QStringLiteral("contest")}, false, true},
        {{QStringLiteral("/Supervisor"), QStringLiteral("latest")}, true, true},
    };
    for (const auto& c : cases) {
        const auto flags = parse_command_line(c.args);
        EXPECT_EQ(flags.supervisor_mode, c.supervisor) << c.args.join(' ').toStdString();
        EXPECT_EQ(flags.test_mode, c.test) << c.args.join(' ').toStdString();
    }
}

}  // namespace
}  // namespace quayline
