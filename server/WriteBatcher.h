#pragma once

#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "server/Storage.h"

namespace orchard_cloud {

/// Group commit for node writes: request threads hand their write over and wait; a committer
/// thread takes everything that queued up meanwhile and stores it in a single transaction. Each
/// caller returns only once its own write is durable (or with the error of its batch), so a
/// reply of 200 always means "stored", while a busy server pays one commit per batch instead of
/// one per request.
///
/// Within a batch only the newest write of each path is stored (the others were replaced before
/// anyone could read them), in path order: with several committers on a database that locks rows,
/// every transaction then takes its locks in the same order and none can deadlock another.
class WriteBatcher {
  public:
    WriteBatcher(Storage& storage, std::size_t maxBatch, int committers = 1);
    ~WriteBatcher();
    WriteBatcher(const WriteBatcher&) = delete;
    WriteBatcher& operator=(const WriteBatcher&) = delete;

    /// Blocks until the write is committed. Throws StorageError when its batch failed.
    void write(NodeWrite write);

    /// The writes a batch stores: the last of each path, ordered by path.
    static std::vector<NodeWrite> coalesce(const std::vector<NodeWrite>& writes);

  private:
    struct Pending {
        NodeWrite write;
        std::promise<void> done;
    };

    void run();

    Storage& storage_;
    std::size_t maxBatch_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Pending> queue_;
    bool stopping_ = false;
    std::vector<std::thread> committers_;
};

}  // namespace orchard_cloud
