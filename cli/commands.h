#pragma once
// The velmora command-line tool: one function per command, one row per
// command in the table of main.cpp.
#include <span>
#include <string_view>

// Each command gets the arguments after its name and returns the exit
// status: 0 done, 1 failed (message on standard error), 2 usage error
// (main prints the command's usage line).
using CommandFn = int (*)(std::span<const std::string_view> args);

struct Command {
    std::string_view name;
    std::string_view usage;
    CommandFn run;
};

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// Profile commands (profile_commands.cpp, folder_list_command.cpp).
int RunInfo(std::span<const std::string_view> args);
int RunCopy(std::span<const std::string_view> args);
int RunList(std::span<const std::string_view> args);
