/*
 * Claims a directory by locking a file inside it and keeping that file open. `acquire` opens the
 * file, tries the lock without waiting, and hands the descriptor to a `DirectoryLock` whose
 * destructor closes it. The holder writes its process id into the file after it has the lock, and
 * a caller that loses reads it for the error text. The directory must already exist, as just the
 * file is created.
 */
#include "engine/platform/DirectoryLock.h"

#include <cerrno>
#include <cstring>
#include <string>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <sys/locking.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace engine {

namespace {

#if defined(_WIN32)
int openLockFile(const std::filesystem::path& file) {
    return ::_wopen(file.c_str(), _O_RDWR | _O_CREAT, 0600);
}
bool tryLock(int fd) {
    // Locks one byte at the start of the file and fails at once if it is taken.
    return ::_locking(fd, _LK_NBLCK, 1) == 0;
}
void closeFile(int fd) {
    ::_close(fd);
}
// No process id is kept on this platform, so the message goes without one.
std::string holderOf(int) {
    return {};
}
void noteHolder(int) {}
#else
int openLockFile(const std::filesystem::path& file) {
    // There is no truncate flag, so a losing start leaves the holder's process id intact.
    // `O_CLOEXEC` keeps the descriptor out of programs started later, which would otherwise hold
    // the lock on after the game ends.
    return ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
}
bool tryLock(int fd) {
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0;
}
void closeFile(int fd) {
    ::close(fd);
}
/// The process id the holder wrote into the file, for the message; empty when unknown.
std::string holderOf(int fd) {
    char buffer[32] = {};
    const ssize_t n = ::pread(fd, buffer, sizeof buffer - 1, 0);
    // Covers a failed read and an empty file, such as one whose new holder has not written its id
    // yet.
    if (n <= 0) return {};
    std::string text(buffer, static_cast<std::size_t>(n));
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    // "4321\n" is trimmed to "4321" and returned; text with anything but digits in it counts as
    // unknown.
    return text.find_first_not_of("0123456789") == std::string::npos ? text : std::string();
}
void noteHolder(int fd) {
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Emptied first, or a shorter id would leave the tail of a longer one: "42\n" over "98765\n"
    // would read "42\n65\n".
    if (::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
        // Only a hint for the message another start shows; the lock itself is what counts.
    }
}
#endif

}  // namespace

DirectoryLock::Result DirectoryLock::acquire(const std::filesystem::path& dir) {
    const std::filesystem::path file = dir / kFileName;
    const int fd = openLockFile(file);
    if (fd < 0)
        return {nullptr, false, file.string() + ": cannot open the lock file: " + std::strerror(errno)};
    if (!tryLock(fd)) {
        const std::string holder = holderOf(fd);
        closeFile(fd);
        return {nullptr, true,
                "the data directory " + dir.string() + " is in use by another copy of the game" +
                    (holder.empty() ? std::string() : " (process " + holder + ")") +
                    "; close it first or pass another --data-dir"};
    }
    // Must come after the lock is won, or a losing start would overwrite the holder's id.
    noteHolder(fd);
    // The constructor is private, which rules out `std::make_unique`.
    return {std::unique_ptr<DirectoryLock>(new DirectoryLock(fd)), false, {}};
}

DirectoryLock::~DirectoryLock() {
    closeFile(fd_);  // closing the file releases the lock
}

}  // namespace engine
