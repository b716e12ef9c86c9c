/*
 * Picks the game's data directory and makes sure it exists. `fromEnvironment` gathers the
 * candidates, `choose` ranks them without touching the disk, and `resolve` creates the winner and
 * reports failure as text in its `Result`.
 */
#include "engine/platform/DataDir.h"

#include <cstdlib>
#include <system_error>

namespace engine {

namespace {
std::optional<std::string> env(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to nothing counts as unset, so an empty value lets the next candidate have
    // its turn.
    if (!value || !*value) return std::nullopt;
    return std::string(value);
}
}  // namespace

DataDir::Inputs DataDir::fromEnvironment(std::optional<std::filesystem::path> override) {
    Inputs inputs;
    inputs.override = std::move(override);
    inputs.xdgDataHome = env("XDG_DATA_HOME");
    inputs.home = env("HOME");
#if defined(_WIN32)
    if (!inputs.home) inputs.home = env("USERPROFILE");
#endif
    return inputs;
}

std::filesystem::path DataDir::choose(const Inputs& inputs) {
    // An explicit directory is used exactly as given, with no app folder added. Otherwise "/data"
    // as XDG_DATA_HOME gives "/data/orchard-isles", while a relative "data" is passed over in
    // favour of HOME.
    if (inputs.override && !inputs.override->empty()) return *inputs.override;
    // The base directory rules ask to ignore a relative XDG_DATA_HOME.
    if (inputs.xdgDataHome && std::filesystem::path(*inputs.xdgDataHome).is_absolute())
        return std::filesystem::path(*inputs.xdgDataHome) / kAppFolder;
    if (inputs.home && !inputs.home->empty())
        return std::filesystem::path(*inputs.home) / ".local" / "share" / kAppFolder;
    return {};
}

DataDir::Result DataDir::resolve(const Inputs& inputs) {
    std::filesystem::path dir = choose(inputs);
    if (dir.empty()) return {{}, "no data directory: neither XDG_DATA_HOME nor HOME is set; pass --data-dir"};
    // The `error_code` overloads report disk failures through `ec` instead of throwing. A
    // directory that already exists is not an error.
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) return {{}, dir.string() + ": cannot create the data directory: " + ec.message()};
    if (!std::filesystem::is_directory(dir, ec)) return {{}, dir.string() + ": is not a directory"};
    return {dir, {}};
}

}  // namespace engine
