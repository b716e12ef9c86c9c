#pragma once

#include <string>

namespace engine {

/// The user's preferred locale as the system names it ("zh_CN.UTF-8", "en_US"), or "" when none is
/// set. Read from the standard locale environment (LC_ALL, then LC_MESSAGES, then LANG).
std::string systemLocale();

}  // namespace engine
