#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

/// `--rate-levels FILE`: reads a mini-game level document, deals each of its formations `deals`
/// times and prints, per formation, the share the solver clears without props and with them.
/// The picture quotas come from the configuration document in `assetDir`. Returns the exit code:
/// 0 rated (whether or not the targets are met), 1 when the document or the configuration cannot
/// be read.
int runLevelRating(const std::string& file, int deals, std::uint64_t seed,
                   const std::filesystem::path& assetDir);
