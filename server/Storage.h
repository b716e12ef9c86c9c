#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace orchard_cloud {

/// A sign-in identity: a device account (by e-mail) or a player account (by name).
struct Credential {
    std::string id;      // uid or player id
    std::string login;   // e-mail or player name
    std::string pwHash;  // argon2id string as libsodium writes it
    std::int64_t createdMs = 0;
};

enum class CredentialKind { Account, Player };

/// One whole-node write. `json` has been validated before it gets here.
struct NodeWrite {
    std::string path;
    std::string json;
    std::int64_t updatedMs = 0;
    /// Set for "AccountData/uid2pid/<uid>": the write also records that `uid` is bound to this player.
    std::optional<std::string> bindUid;
    std::optional<std::string> bindPlayerId;
};

struct YangEvent {
    std::string uid;
    std::string type;
    std::int64_t level = 0;
    std::optional<std::int64_t> tm;
    std::int64_t receivedMs = 0;
};

/// Raised by a back end when the database itself fails (connection lost, disk full...).
class StorageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// Everything the server keeps. Implementations are safe to call from many threads at once and use
/// parameterised statements only.
class Storage {
  public:
    virtual ~Storage() = default;

    /// False when the login is already taken (nothing is changed then).
    virtual bool createCredential(CredentialKind kind, const Credential& credential) = 0;
    virtual std::optional<Credential> findByLogin(CredentialKind kind, const std::string& login) = 0;
    virtual std::optional<Credential> findById(CredentialKind kind, const std::string& id) = 0;

    /// All writes of the batch land in one transaction or none does. At most one write per path.
    virtual void putNodes(const std::vector<NodeWrite>& writes) = 0;
    virtual std::optional<std::string> getNode(const std::string& path) = 0;

    /// The uids bound to a player, oldest binding first.
    virtual std::vector<std::string> uidsOfPlayer(const std::string& playerId) = 0;

    virtual void addYangEvent(const YangEvent& event) = 0;

    /// "sqlite" or "postgresql", for the start-up line.
    virtual std::string name() const = 0;
    /// How many batches may commit at once: SQLite has one writer, PostgreSQL overlaps them.
    virtual int concurrentCommits() const { return 1; }
};

}  // namespace orchard_cloud
