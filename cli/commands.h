#pragma once
// The velmora command-line tool: one function per command, one row per
// command in the table of main.cpp.
#include <span>
#include <string_view>

// Each command gets the arguments after its name and returns the exit
// status: 0 done, 1 failed (message on standard error), 2 usage error.
using CommandFn = int (*)(std::span<const std::string_view> args);

struct Command {
    std::string_view name;
    std::string_view usage;
    CommandFn run;
};
