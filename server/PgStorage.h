#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "server/Storage.h"

namespace orchard_cloud {

/// PostgreSQL through libpq: a fixed pool of connections, each with the server's statements
/// prepared once. The URL (which may hold a password) is kept only to reconnect and is never logged.
class PgStorage final : public Storage {
  public:
    /// Connects `poolSize` times and creates the tables when missing. Throws StorageError.
    PgStorage(std::string url, int poolSize);
    ~PgStorage() override;

    bool createCredential(CredentialKind kind, const Credential& credential) override;
    std::optional<Credential> findByLogin(CredentialKind kind, const std::string& login) override;
    std::optional<Credential> findById(CredentialKind kind, const std::string& id) override;
    void putNodes(const std::vector<NodeWrite>& writes) override;
    std::optional<std::string> getNode(const std::string& path) override;
    std::vector<std::string> uidsOfPlayer(const std::string& playerId) override;
    void addYangEvent(const YangEvent& event) override;
    std::string name() const override { return "postgresql"; }
    int concurrentCommits() const override { return concurrentCommits_; }

  private:
    class Connection;
    class Lease;

    Lease lease();
    void giveBack(std::unique_ptr<Connection> connection);
    std::optional<Credential> findCredential(const char* statement, const std::string& key);

    std::string url_;
    int concurrentCommits_ = 1;
    std::mutex mutex_;
    std::condition_variable available_;
    std::vector<std::unique_ptr<Connection>> idle_;
};

}  // namespace orchard_cloud
