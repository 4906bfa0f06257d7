// bix-edit: runs the authoring operations of the scene catalogue on catalogue files in place.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "Commands.h"
#include "app/GameIdentity.h"
#include "platform/core/Log.h"

namespace {

bool IsHelp(std::string_view arg) {
    return arg == "--help" || arg == "-h";
}

void Usage(FILE* out) {
    std::fputs(
        "usage: bix-edit COMMAND ARGUMENTS\n"
        "       bix-edit COMMAND --help | --help | --version\n"
        "FAMILY is a family's index in paintItemDatas or its buttonId.\n\ncommands:\n",
        out);
    // The widths line up the columns; a command name longer than 22 characters would push its own
    // line out of step.
    for (const auto& c : app::edit::Commands())
        std::fprintf(out, "  %-22s %-14s %s\n", c.name, c.arguments, c.help);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        // Called with nothing, the usage goes to stderr with status 2; asked for by option, it
        // goes to stdout with status 0.
        Usage(stderr);
        return 2;
    }
    const std::string_view first = argv[1];
    if (IsHelp(first)) {
        Usage(stdout);
        return 0;
    }
    if (first == "--version") {
        std::printf("bix-edit %s\n", BIX_VERSION);
        return 0;
    }
    // Set before any command runs; the help and version answers above have already returned
    // without it.
    app::SetAppIdentity(app::GameIdentity());
    const std::vector<std::string> args(argv + 2, argv + argc);
    for (const auto& c : app::edit::Commands()) {
        // The right side is a string_view, so this compares the characters, not the pointers.
        if (c.name != first) continue;
        // Help is recognised only directly after the command; further on, the word is passed to
        // the command as an ordinary argument.
        if (!args.empty() && IsHelp(args[0])) {
            std::printf("usage: bix-edit %s %s\n%s\n", c.name, c.arguments, c.help);
            return 0;
        }
        // The operations' log lines are printed by the commands, after the file's name.
        app::Log::SetConsole(false);
        return c.run(args);
    }
    // Reached only when no table entry matched, since a match returns from inside the loop.
    std::fprintf(stderr, "bix-edit: unknown command \"%s\"\n\n", argv[1]);
    Usage(stderr);
    return 2;
}
