#pragma once

#include <filesystem>
#include <string>

namespace engine {

/// Replaces `file` with `text` so that a reader (or a crash) sees either the old file whole or the
/// new one whole, never a part: the text goes to a temporary file beside it, is flushed to the
/// disk, and then renamed over the old one. The folder is created when missing. On failure the old
/// file is left as it was and `error` says why.
bool writeFileAtomically(const std::filesystem::path& file, const std::string& text, std::string& error);

/// Reads a whole file; false (with `error`) when it is missing or cannot be read.
bool readWholeFile(const std::filesystem::path& file, std::string& text, std::string& error);

}  // namespace engine
