#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// The machine's stable identifier (systemd's /etc/machine-id, D-Bus's copy as the fallback). It
/// identifies the machine: hash it before it leaves the process.
class MachineId {
  public:
    static std::vector<std::filesystem::path> defaultFiles();
    /// The first non-empty line of the first readable file; none when there is no such file.
    static std::optional<std::string> read(const std::vector<std::filesystem::path>& files = defaultFiles());
};

}  // namespace engine
