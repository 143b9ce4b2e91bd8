#pragma once

#include <QString>
#include <QStringList>

namespace quayline {

struct CommandLineFlags {
    bool supervisor_mode = false;
    bool test_mode = false;
    // The configuration file to open once the start panel is done; empty when
    // none was named.
    QString cfg_file;
};

// An argument ending in ".cfg" names the file to open (the last one wins).
// The flags are plain substring tests on the other arguments in upper case, so
// "/supervisor" counts and any word holding "TEST" sets test mode; a file
// named "latest.cfg" or kept under a "test" folder sets nothing.
// `arguments` excludes the program name.
CommandLineFlags parse_command_line(const QStringList& arguments);

}  // namespace quayline
