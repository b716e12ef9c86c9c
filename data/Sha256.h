#pragma once

#include <string>
#include <string_view>

/// The SHA-256 digest of `bytes` as 64 lower-case hex digits. A checksum for exported saves: it
/// tells a file damaged on the way from a sound one (it is no signature; anyone can recompute it).
std::string sha256Hex(std::string_view bytes);
