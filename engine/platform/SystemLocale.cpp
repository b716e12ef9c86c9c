#include "engine/platform/SystemLocale.h"

#include <cstdlib>

namespace engine {

std::string systemLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // "C" and "POSIX" name no language: they are the absence of a choice.
        if (value && *value && std::string(value) != "C" && std::string(value) != "POSIX") return value;
    }
    return {};
}

}  // namespace engine
