/*
 * Runs the command named by the first argument, passing the remaining arguments as views into
 * argv. A missing or unknown command name prints every usage line and exits with the usage status.
 * A command that returns kExitUsage has printed its own reason, and main adds that command's usage
 * line. Every other status becomes the exit status unchanged.
 */
#include <cstdio>
#include <string_view>
#include <vector>

#include "cli/commands.h"
#include "cli/edit_commands.h"
#include "cli/measurement_commands.h"

namespace {

// The usage texts are only printed; each command parses its arguments itself.
constexpr Command kCommands[] = {
    {"version", "version", [](std::span<const std::string_view>) {
         std::puts("velmora 1.5");
         return 0;
     }},
    {"info", "info FILE [--json]", RunInfo},
    {"copy", "copy IN OUT", RunCopy},
    {"list", "list DIR [--class SIG] [--sort name|desc] [--json]", RunList},
    {"lookup", "lookup FILE L a b [--tag SIG] [--json]", RunLookup},
    {"adjust", "adjust IN OUT L a b R G B [--clut]", RunAdjust},
    {"curve", "curve IN OUT --at X --value R,G,B [--q Q]", RunCurve},
    {"init", "init IN OUT", RunInit},
    {"chart", "chart PROFILE -o CHART.ti1 [--patches N] [--seed S]", RunChart},
    {"verify", "verify PROFILE CHART.ti1 MEAS.ti3 [--json] [--max-mean X] [--max Y] [--absolute]", RunVerify},
    {"correct", "correct PROFILE MEAS.ti3 -o OUT [--damping D] [--radius R] [--json] [--dry-run] [--absolute]",
     RunCorrect},
    {"diff", "diff A B [--json] [--png FILE]", RunDiff},
};

void PrintUsage(std::string_view usage) {
    std::fprintf(stderr, "  velmora %.*s\n", static_cast<int>(usage.size()), usage.data());
}

int Usage() {
    std::fputs("usage:\n", stderr);
    for (const Command& c : kCommands) PrintUsage(c.usage);
    return kExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string_view name = argv[1];
    // Views into argv stay valid for the whole run.
    const std::vector<std::string_view> args(argv + 2, argv + argc);
    for (const Command& c : kCommands) {
        if (c.name != name) continue;
        const int status = c.run(args);
        if (status == kExitUsage) {
            std::fputs("usage:\n", stderr);
            PrintUsage(c.usage);
        }
        return status;
    }
    return Usage();
}
