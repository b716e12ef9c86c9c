/*
 * Provides the memory and file stores and chooses which kind of store a run uses. The file store
 * loads its JSON object once, at construction, and answers lookups from a map; each change
 * rewrites the whole file from that map. Opening tries the keyring first, then a file under the
 * configuration folder, then memory, so callers get a working store in every case and need not
 * know which one.
 */
#include "engine/platform/CredentialStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/platform/DataDir.h"
#include "engine/platform/Log.h"

namespace engine {

std::optional<std::string> MemoryCredentialStore::get(std::string_view key) const {
    // The map's transparent comparison lets a string_view be looked up without building a string.
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool MemoryCredentialStore::set(std::string_view key, std::string_view value) {
    values_[std::string(key)] = std::string(value);
    return true;
}

void MemoryCredentialStore::remove(std::string_view key) {
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
}

FileCredentialStore::FileCredentialStore(std::filesystem::path file) : file_(std::move(file)) {
    load();
}

void FileCredentialStore::load() {
    std::error_code ec;
    // A missing file is the normal first run, so the store starts empty without a warning.
    if (!std::filesystem::exists(file_, ec)) return;
    struct stat info {};
    // The mask picks the group and other permission bits: 0644 leaves 044 and is narrowed, 0600
    // leaves 0 and is not touched.
    if (::stat(file_.c_str(), &info) == 0 && (info.st_mode & 077) != 0) {
        // Someone widened it: narrow it again before reading what it holds.
        ::chmod(file_.c_str(), S_IRUSR | S_IWUSR);
        Log::warning("credentials: " + file_.string() + " was readable by others; made private again");
    }
    std::ifstream in(file_);
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, malformed or empty text yields a discarded value, which the
    // object check below turns into an empty store.
    nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (!doc.is_object()) {
        Log::warning("credentials: " + file_.string() + " cannot be read; starting without stored values");
        return;
    }
    for (const auto& [key, value] : doc.items())
        if (value.is_string()) values_[key] = value.get<std::string>();
}

bool FileCredentialStore::write() const {
    std::error_code ec;
    const std::filesystem::path dir = file_.parent_path();
    std::filesystem::create_directories(dir, ec);
    ::chmod(dir.c_str(), S_IRWXU);
    // Starts as an object so that an empty map is saved as {}; a default value would be saved as
    // null, which load() rejects.
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values_) doc[key] = value;
    const std::string text = doc.dump();
    const std::filesystem::path temp = file_.string() + ".tmp";
    // Created private from the start, so the values are never readable by others, not even briefly.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
    bool ok = fd >= 0;
    if (ok) {
        std::size_t written = 0;
        while (ok && written < text.size()) {
            const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
            if (n < 0 && errno == EINTR) continue;
            // A write that takes nothing counts as a failure, which also keeps the loop from
            // spinning.
            ok = n > 0;
            if (ok) written += static_cast<std::size_t>(n);
        }
        ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && ok;
        // The data is flushed before the rename puts it in place of the old file. As with the
        // close below, the call comes before `&& ok` so that it runs after an earlier failure too.
        ok = ::fsync(fd) == 0 && ok;
        ok = ::close(fd) == 0 && ok;
    }
    if (ok) {
        std::filesystem::rename(temp, file_, ec);
        ok = !ec;
    }
    if (!ok) {
        // `ok` is already decided, so the outcome of this cleanup does not matter, even when the
        // temporary file was never created.
        std::filesystem::remove(temp, ec);
        Log::warning("credentials: cannot write " + file_.string());
    }
    return ok;
}

std::optional<std::string> FileCredentialStore::get(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool FileCredentialStore::set(std::string_view key, std::string_view value) {
    // The map changes before the disk does, so after a failed write get() still returns the new
    // value for this run while the caller receives false.
    values_[std::string(key)] = std::string(value);
    return write();
}

void FileCredentialStore::remove(std::string_view key) {
    auto it = values_.find(key);
    // An unknown key returns early and leaves the disk alone.
    if (it == values_.end()) return;
    values_.erase(it);
    write();
}

namespace {
std::optional<std::string> env(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to nothing counts as unset, so an empty setting falls through to the next
    // choice.
    if (!value || !*value) return std::nullopt;
    return std::string(value);
}
}  // namespace

CredentialStores::Inputs CredentialStores::fromEnvironment() {
    Inputs inputs;
    inputs.xdgConfigHome = env("XDG_CONFIG_HOME");
    inputs.home = env("HOME");
    return inputs;
}

std::filesystem::path CredentialStores::fileFor(const Inputs& inputs) {
    std::filesystem::path base;
    // A relative path is ignored, since it would depend on the working directory; the home folder
    // is tried instead.
    if (inputs.xdgConfigHome && std::filesystem::path(*inputs.xdgConfigHome).is_absolute())
        base = *inputs.xdgConfigHome;
    else if (inputs.home && !inputs.home->empty())
        base = std::filesystem::path(*inputs.home) / ".config";
    // An empty path tells open() that there is no place for a file.
    if (base.empty()) return {};
    return base / DataDir::kAppFolder / "credentials.json";
}

std::unique_ptr<CredentialStore> CredentialStores::open(const Inputs& inputs) {
    std::unique_ptr<CredentialStore> store;
    // The flag is tested first, so turning it off also skips the probe of the session bus.
    if (inputs.trySecretService && SecretServiceCredentialStore::available()) {
        store = std::make_unique<SecretServiceCredentialStore>();
    } else if (std::filesystem::path file = fileFor(inputs); !file.empty()) {
        store = std::make_unique<FileCredentialStore>(file);
    } else {
        Log::warning("credentials: no keyring and no home folder; the account is kept for this run only");
        store = std::make_unique<MemoryCredentialStore>();
    }
    // Only the place is logged, never a key or a value.
    Log::info("credentials: the account is kept in " + store->where());
    return store;
}

}  // namespace engine
