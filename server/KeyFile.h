#pragma once

#include <filesystem>

#include "server/TokenSigner.h"

namespace orchard_cloud {

/// The token signing key: 32 random bytes in a file only the owner can read. Created on first
/// start (never overwritten); a file of another size is refused rather than silently replaced.
/// Throws std::runtime_error with a message that names the file, never its content.
TokenSigner::Key loadOrCreateKeyFile(const std::filesystem::path& file);

}  // namespace orchard_cloud
