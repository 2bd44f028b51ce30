/*
 * Splits a command's arguments into operands and known "--" options, and holds the helpers every
 * command uses to report errors and read numbers. Any argument not starting with "--" is an
 * operand, so "-" and "-o" land there. An option listed with a trailing '=' in `known` takes its
 * value after '=' or from the next argument. Names and values are kept as views into `args`, which
 * must outlive the CommandLine. Has and Value search in order of appearance, and ParseArgument
 * reports refusals through RefuseArgument.
 */
#include "cli/command_line.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "cli/commands.h"
#include "colour/typed_value.h"

CommandLine::CommandLine(std::span<const std::string_view> args,
                         std::initializer_list<std::string_view> known) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (!arg.starts_with("--")) {
            operands.push_back(arg);
            continue;
        }
        const std::size_t equals = arg.find('=');
        // With no '=', substr(0, npos) keeps the whole argument; "--tag=RGB " gives name "--tag"
        // and value "RGB ".
        const std::string_view name = arg.substr(0, equals);
        bool isKnown = false;
        bool takesValue = false;
        // There is no break, so a later matching entry in `known` decides whether the option takes
        // a value.
        for (std::string_view k : known) {
            // A known name ending in '=' takes a value.
            const bool valued = k.ends_with('=');
            if ((valued ? k.substr(0, k.size() - 1) : k) == name) {
                isKnown = true;
                takesValue = valued;
            }
        }
        // An unknown option, or "--json=x" for an option that takes no value, clears ok but
        // parsing goes on; every caller checks ok.
        if (!isKnown || (!takesValue && equals != std::string_view::npos)) {
            ok = false;
            continue;
        }
        // Valued options are recorded here too, so Has finds them; a repeated option is stored
        // twice and Value returns the first.
        options.push_back(name);
        if (!takesValue) continue;
        if (equals != std::string_view::npos) {
            values_.emplace_back(name, arg.substr(equals + 1));
        } else if (i + 1 < args.size()) {
            // The next argument is taken as the value even if it starts with "--".
            values_.emplace_back(name, args[++i]);
        } else {
            ok = false;
        }
    }
}

bool CommandLine::Has(std::string_view name) const {
    for (std::string_view o : options)
        if (o == name) return true;
    return false;
}

std::string_view CommandLine::Value(std::string_view name) const {
    for (const auto& [n, v] : values_)
        if (n == name) return v;
    // An absent option and "--name=" both give an empty view; only Has tells them apart.
    return {};
}

int ReportFailure(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    if (!text.ends_with('\n')) std::fputc('\n', stderr);
    return kExitFailed;
}

int RefuseArgument(std::string_view text) {
    std::fprintf(stderr, "velmora: %.*s\n", static_cast<int>(text.size()), text.data());
    return kExitUsage;
}

bool ParseArgument(std::string_view text, const NumberArgument& argument, double& value) {
    const std::optional<double> number = ReadNumber(text);
    if (number) value = *number;
    // The range is inclusive, and a whole argument refuses 12.5 because it differs from
    // trunc(12.5).
    if (number && value >= argument.low && value <= argument.high &&
        (!argument.whole || value == std::trunc(value)))
        return true;
    char range[80];
    // With kDamping and "2" this yields: --damping must be a number from 0.01 to 1, not "2".
    std::snprintf(range, sizeof range, "%s must be a %s from %g to %g, not \"", argument.name,
                  argument.whole ? "whole number" : "number", argument.low, argument.high);
    RefuseArgument(range + std::string(text) + "\"");
    return false;
}
