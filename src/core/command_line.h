#pragma once

#include <QStringList>

namespace quayline {

struct CommandLineFlags {
    bool supervisor_mode = false;
    bool test_mode = false;
};

// Plain substring tests on the whole command line in upper case, so
// "/supervisor" counts and any word holding "TEST" sets test mode.
// `arguments` excludes the program name.
CommandLineFlags parse_command_line(const QStringList& arguments);

}  // namespace quayline
