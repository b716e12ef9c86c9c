/*
 * Parses the arguments, then reports a usage error with exit code 2, prints the help, or lets
 * GameApp run and passes its result on as the exit code.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameApp.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto commandLine = CommandLine::parse(args, error);
    if (!commandLine) {
        std::fprintf(stderr, "orchard: %s (see --help)\n", error.c_str());
        return 2;
    }
    if (commandLine->help) {
        std::printf("%s\n", CommandLine::usage());
        return 0;
    }
    return GameApp(*commandLine).run();
}
