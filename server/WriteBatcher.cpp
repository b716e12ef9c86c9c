/*
 * Moves each write through a shared queue to committer threads and carries the outcome back
 * through a promise. `mutex_` guards the queue and the stop flag but is released during storage,
 * so new writes can queue while a batch commits.
 */
#include "server/WriteBatcher.h"

#include <map>
#include <vector>

namespace orchard_cloud {

WriteBatcher::WriteBatcher(Storage& storage, std::size_t maxBatch, int committers)
    : storage_(storage), maxBatch_(std::max<std::size_t>(1, maxBatch)) {
    for (int i = 0; i < std::max(1, committers); ++i) committers_.emplace_back([this] { run(); });
}

WriteBatcher::~WriteBatcher() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // Committers drain the queue before they exit, so writes accepted before the stop still get an
    // answer.
    for (auto& committer : committers_) committer.join();
}

void WriteBatcher::write(NodeWrite write) {
    std::future<void> committed;
    {
        std::lock_guard lock(mutex_);
        if (stopping_) throw StorageError("the server is shutting down");
        queue_.push_back(Pending{std::move(write), {}});
        // Taken under the lock: once it is released, a committer may already have removed the
        // entry.
        committed = queue_.back().done.get_future();
    }
    wake_.notify_one();
    committed.get();
}

std::vector<NodeWrite> WriteBatcher::coalesce(const std::vector<NodeWrite>& writes) {
    std::map<std::string, const NodeWrite*> newest;
    // Later entries overwrite earlier ones: a=1, b=2, a=3 stores a=3, b=2.
    for (const NodeWrite& write : writes) newest[write.path] = &write;
    std::vector<NodeWrite> stored;
    stored.reserve(newest.size());
    for (const auto& [path, write] : newest) stored.push_back(*write);
    return stored;
}

void WriteBatcher::run() {
    for (;;) {
        std::vector<Pending> batch;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;  // stopping with nothing left to store
            while (!queue_.empty() && batch.size() < maxBatch_) {
                batch.push_back(std::move(queue_.front()));
                queue_.pop_front();
            }
        }
        std::vector<NodeWrite> writes;
        writes.reserve(batch.size());
        // Copied, because the promises in `batch` are still needed afterwards.
        for (const Pending& pending : batch) writes.push_back(pending.write);
        try {
            storage_.putNodes(coalesce(writes));
            // Callers whose write was replaced by a newer one succeed too.
            for (Pending& pending : batch) pending.done.set_value();
        } catch (...) {
            // The batch is one transaction, so a single bad write fails all its callers; the
            // thread carries on with the next batch.
            for (Pending& pending : batch) pending.done.set_exception(std::current_exception());
        }
    }
}

}  // namespace orchard_cloud
