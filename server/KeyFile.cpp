/*
 * Loads the token signing key, or makes one on first start. Creation is tried first and an
 * existing file is read instead, so the file system decides which case applies with no gap between
 * a test and the creation.
 */
#include "server/KeyFile.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <stdexcept>

namespace orchard_cloud {

namespace {

[[noreturn]] void fail(const std::filesystem::path& file, const std::string& what) {
    throw std::runtime_error("token key file " + file.string() + ": " + what);
}

// The permission check warns without refusing the file. Type and mode are read from the open
// descriptor, so they describe the same file the bytes come from.
TokenSigner::Key readKey(const std::filesystem::path& file) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) fail(file, std::strerror(errno));
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        fail(file, "not a regular file");
    }
    if ((info.st_mode & 077) != 0)
        std::cerr << "warning: token key file " << file.string()
                  << " can be read by other users; run chmod 600 on it" << std::endl;
    TokenSigner::Key key{};
    ssize_t got = ::read(fd, key.data(), key.size());
    // Asking for one byte more detects a file that is too long; a fitting one returns 0 here.
    char extra = 0;
    ssize_t more = ::read(fd, &extra, 1);
    ::close(fd);
    if (got != static_cast<ssize_t>(key.size()) || more != 0)
        fail(file, "must hold exactly " + std::to_string(key.size()) + " bytes");
    return key;
}

}  // namespace

TokenSigner::Key loadOrCreateKeyFile(const std::filesystem::path& file) {
    if (sodium_init() < 0) throw std::runtime_error("libsodium could not start");
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (errno == EEXIST) return readKey(file);
        fail(file, std::strerror(errno));
    }
    TokenSigner::Key key{};
    randombytes_buf(key.data(), key.size());
    bool ok = ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size()) && ::fsync(fd) == 0;
    ::close(fd);
    // A partly written file left behind would be refused for its size on the next start.
    if (!ok) {
        std::filesystem::remove(file);
        fail(file, "could not be written");
    }
    return key;
}

}  // namespace orchard_cloud
