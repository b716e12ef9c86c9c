/*
 * Tries the given files in order and looks at the first line of each; a file that is missing, or
 * whose first line is empty once trimmed, passes the turn to the next.
 */
#include "engine/platform/MachineId.h"

#include <fstream>

namespace engine {

std::vector<std::filesystem::path> MachineId::defaultFiles() {
    return {"/etc/machine-id", "/var/lib/dbus/machine-id"};
}

std::optional<std::string> MachineId::read(const std::vector<std::filesystem::path>& files) {
    for (const auto& file : files) {
        std::ifstream in(file);
        std::string line;
        if (in && std::getline(in, line)) {
            while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
            if (!line.empty()) return line;
        }
    }
    return std::nullopt;
}

}  // namespace engine
