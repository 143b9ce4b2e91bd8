#pragma once

#include <QByteArray>
#include <QStringList>

namespace quayline::cli {

// The tool's arguments after its own name, as text.
struct CommandArguments {
    QStringList texts;
    // The first argument the system's encoding cannot read, raw: turned into
    // text it would name another file. Empty when every argument reads whole.
    QByteArray unreadable;
};

// On Windows the arguments come from the wide command line, so a file name
// outside the ANSI code page reaches the tool whole; elsewhere from argv in
// the system's encoding.
CommandArguments command_arguments(int argc, char* argv[]);

}  // namespace quayline::cli
