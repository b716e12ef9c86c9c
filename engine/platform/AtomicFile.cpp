/*
 * Saves text by writing a sibling temporary file and renaming it over the target, and reads whole
 * files back. Both functions report failure through the return value and `error` and do not rely
 * on exceptions for file errors.
 */
#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

bool writeAll(int fd, const std::string& text) {
    std::size_t written = 0;
    // write() may accept only part of the data, so the loop continues from what was taken; an
    // interrupted call is simply repeated.
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

bool writeFileAtomically(const std::filesystem::path& file, const std::string& text, std::string& error) {
    std::error_code ec;
    const std::filesystem::path dir = file.parent_path();
    // A bare file name has no folder part, so there is nothing to create.
    if (!dir.empty()) std::filesystem::create_directories(dir, ec);
    if (ec) {
        error = "cannot make the folder " + dir.string() + ": " + ec.message();
        return false;
    }
    // Kept in the same folder because a rename cannot cross file systems.
    const std::filesystem::path temp = file.string() + ".saving";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot write " + temp.string() + ": " + std::strerror(errno);
        return false;
    }
    bool ok = writeAll(fd, text);
    const int writeErrno = errno;
    // The calls stand before `&& ok` so that they run even after a failed write; otherwise the
    // descriptor would leak.
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (ok) {
        std::filesystem::rename(temp, file, ec);
        if (!ec) return true;
        error = "cannot replace " + file.string() + ": " + ec.message();
    } else {
        error = "cannot write " + temp.string() + ": " + std::strerror(writeErrno ? writeErrno : EIO);
    }
    std::filesystem::remove(temp, ec);
    return false;
}

bool readWholeFile(const std::filesystem::path& file, std::string& text, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file.string();
        return false;
    }
    std::ostringstream out;
    out << in.rdbuf();
    // An empty file sets the fail bit on `out`, not on `in`, so it counts as a successful read of
    // empty text.
    if (in.bad()) {
        error = "cannot read " + file.string();
        return false;
    }
    text = out.str();
    return true;
}

}  // namespace engine
