#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

/// Keeps a directory for one process at a time: a lock file inside it, held open and locked for as
/// long as the object lives. The operating system drops the lock when the process ends in any way
/// (a crash or a kill included), so a stale lock file never keeps the next start out.
class DirectoryLock {
  public:
    static constexpr const char* kFileName = "save.lock";

    struct Result {
        std::unique_ptr<DirectoryLock> lock;  // null when the directory could not be had
        bool inUse = false;                   // another live process holds it
        std::string error;                    // one line: why, naming the directory
    };

    static Result acquire(const std::filesystem::path& dir);

    ~DirectoryLock();
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;

  private:
    explicit DirectoryLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace engine
