#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

/// Where the game keeps the player's files: $XDG_DATA_HOME/orchard-isles, else
/// ~/.local/share/orchard-isles, or a directory given on the command line (--data-dir).
class DataDir {
  public:
    struct Result {
        std::filesystem::path path;  // empty when it could not be found or made
        std::string error;
        explicit operator bool() const { return error.empty(); }
    };

    /// What the choice depends on; `fromEnvironment` fills it from the process.
    struct Inputs {
        std::optional<std::filesystem::path> override;  // --data-dir
        std::optional<std::string> xdgDataHome;
        std::optional<std::string> home;
    };

    static constexpr const char* kAppFolder = "orchard-isles";

    static Inputs fromEnvironment(std::optional<std::filesystem::path> override = std::nullopt);
    /// The directory for these inputs, without touching the disk; empty when none can be named.
    static std::filesystem::path choose(const Inputs& inputs);
    /// Chooses the directory and creates it (with its parents) when it is missing.
    static Result resolve(const Inputs& inputs);
};

}  // namespace engine
