/*
 * Creates a uniquely named temporary folder and deletes it with the object that owns it.
 */
#include "app/ThrowawayDataDir.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

ThrowawayDataDir::~ThrowawayDataDir() {
    // Empty unless `create` succeeded, so a failed attempt removes nothing.
    if (!path_) return;
    std::error_code ignored;
    std::filesystem::remove_all(*path_, ignored);
}

bool ThrowawayDataDir::create(std::string& error) {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) {
        error = "no temporary folder for the run's save: " + ec.message();
        return false;
    }
    // mkdtemp makes the folder readable by this user only, under a name nobody can guess ahead.
    std::string pattern = (base / "orchard-isles-run-XXXXXX").string();
    // mkdtemp replaces the X's in `pattern` itself, which afterwards holds the real folder name.
    if (!::mkdtemp(pattern.data())) {
        error = "cannot make a folder for the run's save in " + base.string() + ": " + std::strerror(errno);
        return false;
    }
    path_ = pattern;
    return true;
}
