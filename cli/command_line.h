#pragma once
// What the commands share: splitting options from operands, and reporting
// the system's message texts on standard error.
#include <span>
#include <string_view>
#include <vector>

struct CommandLine {
    std::vector<std::string_view> operands;
    std::vector<std::string_view> options;  // "--name" or "--name=value"
    bool ok = true;                         // false: an option not in `known`

    CommandLine(std::span<const std::string_view> args, std::initializer_list<std::string_view> known);
    bool Has(std::string_view name) const;
    // The value of "--name=value" or of "--name value"; empty when absent.
    std::string_view Value(std::string_view name) const;

private:
    std::vector<std::pair<std::string_view, std::string_view>> values_;
};

// Writes a message text to standard error, ending it with a newline when
// it has none, and returns the failure status.
int ReportFailure(std::string_view text);

// Writes "velmora: " and a text saying what an argument must be to standard
// error and returns the usage status (main then prints the usage).
int RefuseArgument(std::string_view text);

// A number on the command line: its name, its range, whether it is whole.
struct NumberArgument {
    const char* name;
    double low, high;
    bool whole = false;
};

// `text` as `argument`; false after saying on standard error what it takes.
bool ParseArgument(std::string_view text, const NumberArgument& argument, double& value);
