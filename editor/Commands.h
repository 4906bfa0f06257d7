#pragma once
// The subcommands of bix-edit. Each takes its arguments after the subcommand's name, prints
// what it did and the operation's log lines, and returns the exit status.
#include <string>
#include <vector>

namespace app::edit {

struct Command {
    const char* name;
    const char* arguments;
    const char* help;
    int (*run)(const std::vector<std::string>& args);
};

const std::vector<Command>& Commands();

}  // namespace app::edit
