#pragma once

#include <optional>
#include <string>
#include <vector>

#include "server/ServerSettings.h"

namespace orchard_cloud {

struct CommandLine {
    ServerSettings server;
    std::optional<std::string> dataDir;
    std::optional<std::string> databaseUrl;  // postgresql://...; SQLite in the data directory without it
    std::optional<std::string> tokenKeyFile;
    int poolSize = 16;
    bool help = false;
};

/// Parses the arguments after the program name. Throws std::invalid_argument with a message for
/// the user on anything unknown, malformed or contradictory.
CommandLine parseCommandLine(const std::vector<std::string>& args);

const char* usageText();

}  // namespace orchard_cloud
