#pragma once

#include <string_view>

namespace orchard_cloud {

/// True when `text` is exactly one JSON value (surrounding white space allowed), valid UTF-8 in its
/// strings, nested no deeper than `maxDepth`. Stored values are later parsed and written again
/// when a restore gathers them, so the depth bound keeps that from exhausting a thread's stack.
bool isValidJson(std::string_view text, int maxDepth = 64);

}  // namespace orchard_cloud
