/*
 * Checks how program arguments become two mode flags and the name of a file to open, by running
 * parse_command_line over a table of argument lists and comparing the three results for each.
 */
#include "core/command_line.h"

#include <gtest/gtest.h>

namespace quayline {
namespace {

TEST(CommandLine, flagsAreSubstringsOfTheUpperCasedLineAndACfgArgumentIsTheFile) {
    // Upper-casing comes first, so "contest" and "latest" both contain TEST. The supervisor flag
    // needs its slash: plain "supervisor" does not set it. Of two .cfg arguments the last one
    // wins. Rows that expect no file leave that field out.
    const struct {
        QStringList args;
        bool supervisor;
        bool test;
        QString file = {};
    } cases[] = {
        {{}, false, false},
        {{QStringLiteral("/supervisor")}, true, false},
        {{QStringLiteral("x/SUPERVISORy")}, true, false},
        {{QStringLiteral("supervisor")}, false, false},
        {{QStringLiteral("TEST")}, false, true},
        {{QStringLiteral("contest")}, false, true},
        {{QStringLiteral("/Supervisor"), QStringLiteral("latest")}, true, true},
        // A file to open is not searched for flags.
        {{QStringLiteral("/home/tester/Latest.CFG")},
         false,
         false,
         QStringLiteral("/home/tester/Latest.CFG")},
        {{QStringLiteral("/supervisor"), QStringLiteral("a.cfg"), QStringLiteral("shop.cfg")},
         true,
         false,
         QStringLiteral("shop.cfg")},
        {{QStringLiteral("notes.txt")}, false, false},
    };
    for (const auto& c : cases) {
        const auto flags = parse_command_line(c.args);
        EXPECT_EQ(flags.supervisor_mode, c.supervisor) << c.args.join(' ').toStdString();
        EXPECT_EQ(flags.test_mode, c.test) << c.args.join(' ').toStdString();
        EXPECT_EQ(flags.cfg_file, c.file) << c.args.join(' ').toStdString();
    }
}

}  // namespace
}  // namespace quayline
