#pragma once

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "server/Storage.h"

struct sqlite3;

namespace orchard_cloud {

/// SQLite in WAL mode: one writer connection behind a lock, a small pool of reader connections
/// (WAL lets readers run beside the writer). synchronous=NORMAL: a power cut may lose the last
/// commits but never corrupts the file.
class SqliteStorage final : public Storage {
  public:
    /// Opens (creating when needed) `file` and its tables. Throws StorageError.
    explicit SqliteStorage(const std::filesystem::path& file);
    ~SqliteStorage() override;

    bool createCredential(CredentialKind kind, const Credential& credential) override;
    std::optional<Credential> findByLogin(CredentialKind kind, const std::string& login) override;
    std::optional<Credential> findById(CredentialKind kind, const std::string& id) override;
    void putNodes(const std::vector<NodeWrite>& writes) override;
    std::optional<std::string> getNode(const std::string& path) override;
    std::vector<std::string> uidsOfPlayer(const std::string& playerId) override;
    void addYangEvent(const YangEvent& event) override;
    std::string name() const override { return "sqlite"; }

  private:
    class Connection;
    class ReaderLease;

    std::unique_ptr<Connection> openConnection() const;
    ReaderLease leaseReader();
    void giveBack(std::unique_ptr<Connection> connection);
    std::optional<Credential> findCredential(const char* sql, const std::string& key);

    std::filesystem::path file_;
    std::mutex writeMutex_;
    std::unique_ptr<Connection> writer_;
    std::mutex readersMutex_;
    std::vector<std::unique_ptr<Connection>> idleReaders_;

    // Checkpoints run on their own connection and thread, so a commit never waits for the
    // checkpoint's disk flushes.
    void checkpointLoop();
    std::mutex checkpointMutex_;
    std::condition_variable checkpointWake_;
    bool stopping_ = false;
    std::thread checkpointer_;
};

}  // namespace orchard_cloud
