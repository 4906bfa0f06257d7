// bix-edit: runs the authoring operations of the scene catalogue on catalogue files in place.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Commands.h"
#include "app/GameIdentity.h"
#include "platform/core/Log.h"

namespace {

void Usage(FILE* out) {
    std::fputs(
        "usage: bix-edit COMMAND ARGUMENTS\n"
        "FAMILY is a family's index in paintItemDatas or its buttonId.\n\ncommands:\n",
        out);
    for (const auto& c : bix::edit::Commands())
        std::fprintf(out, "  %-22s %-14s %s\n", c.name, c.arguments, c.help);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || !std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h")) {
        Usage(argc < 2 ? stderr : stdout);
        return argc < 2 ? 2 : 0;
    }
    bix::SetAppIdentity(bix::GameIdentity());
    // The operations' log lines are printed by the commands, after the file's name.
    bix::Log::SetConsole(false);
    const std::vector<std::string> args(argv + 2, argv + argc);
    for (const auto& c : bix::edit::Commands())
        if (c.name == std::string(argv[1])) return c.run(args);
    std::fprintf(stderr, "bix-edit: unknown command \"%s\"\n\n", argv[1]);
    Usage(stderr);
    return 2;
}
