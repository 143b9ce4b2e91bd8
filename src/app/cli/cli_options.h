#pragma once

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <vector>

namespace quayline::cli {

// One option a command takes: "--port" with a value, "--trace" alone.
struct CommandOption {
    const char* name;
    bool takes_value = false;
};

// A command's arguments taken apart by one rule for every command: an
// option's value is the next argument whatever it holds; any other argument
// that starts with "--" is an unknown option; the rest are files and texts,
// in order. Parsing stops at the first fault.
class ParsedArgs {
public:
    enum class Fault { None, MissingValue, UnknownOption };

    ParsedArgs(const QStringList& args, std::initializer_list<CommandOption> options);

    Fault fault() const { return fault_; }
    // The option at fault.
    const QString& fault_option() const { return fault_option_; }

    bool has(const char* flag) const;
    // Every value given to `option`, in order; the last one counts where
    // one is meant.
    QStringList values(const char* option) const;
    QString value(const char* option, const QString& otherwise = {}) const;
    const QStringList& positional() const { return positional_; }

private:
    std::vector<std::pair<QString, QString>> given_;
    QStringList positional_;
    Fault fault_ = Fault::None;
    QString fault_option_;
};

}  // namespace quayline::cli
