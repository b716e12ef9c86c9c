/*
 * Queues the player's records for upload to the cloud database, one slot per throttled record. A
 * save stores its text in the slot, then uploads at once or restarts the slot's delayed action;
 * both ways end in upload(), which does the write from a main loop task. Account binding and usage
 * counters skip the slots but use the same task queue. Queued callbacks hold a weak pointer to
 * life_ and check it before touching the object.
 */
#include "cloud/Database.h"

#include "cloud/RealtimeDatabase.h"
#include "engine/platform/Log.h"
#include "framework/TimeHelper.h"

namespace {

Database*& currentDatabase() {
    static Database* database = nullptr;
    return database;
}

RealtimeDatabase::Done logOutcome(std::string name) {
    return [name = std::move(name)](const DatabaseResult& result) {
        if (result.ok)
            engine::Log::info(name + " succeeded.");
        else
            engine::Log::warning(name + " error: " + result.error);
    };
}

}  // namespace

// The rows must stand in the order of the Record enum, because slot() and the loop below turn a
// Record into an index by a plain cast.
Database::Database(RealtimeDatabase& db)
    : db_(db),
      slots_{{{UserDataKey, "saveUserData"},
              {GameDataKey, "saveGameData"},
              {TaskDataKey, "saveTaskData"},
              {SignDataKey, "saveSignData"},
              {AdDataKey, "saveAdData"}}} {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const auto record = static_cast<Record>(i);
        std::weak_ptr<int> life = life_;
        slots_[i].delayed = MainLoop::Action::owned(this, static_cast<int>(i), [this, life, record] {
            if (!life.expired()) upload(record);
        });
    }
}

Database::~Database() {
    for (Slot& s : slots_) MainLoop::removeDelayAction(s.delayed);
    // Another instance may have been made current since, and that one has to stay.
    if (currentDatabase() == this) currentDatabase() = nullptr;
}

Database* Database::current() {
    return currentDatabase();
}

void Database::setCurrent(Database* database) {
    currentDatabase() = database;
}

void Database::init(const std::string& uid) {
    if (open_) return;
    open_ = true;
    uid_ = uid;
    engine::Log::info("Database inited");
}

void Database::throttledUpload(Record record, std::string_view jsonStr) {
    if (!open_) return;
    Slot& s = slot(record);
    // Replaces the text of an earlier save, so a burst sends only its last state.
    s.pending = std::string(jsonStr);
    const std::int64_t now = TimeHelper::getCurrentMilliseSecond();
    // With the last upload at 50000 ms, a save at 60000 waits, since 10000 is not more than 10000,
    // and one at 60001 goes at once.
    if (now - s.preSaveTm > kUploadWindowMs) {
        upload(record);
        return;
    }
    // Removing and adding again restarts the 3 s: saves 1, 2 and 3 s after an upload lead to one
    // upload at about 6 s.
    MainLoop::removeDelayAction(s.delayed);
    MainLoop::addDelayAction(s.delayed, kDelayedUploadSeconds);
}

void Database::upload(Record record) {
    std::weak_ptr<int> life = life_;
    // The task reads the pending text when it runs, so a save made in the meantime is included.
    MainLoop::addTodo([this, life, record] {
        if (life.expired()) return;
        Slot& s = slot(record);
        // Stamped when the upload starts, not when it succeeds: a failed write still opens a window.
        s.preSaveTm = TimeHelper::getCurrentMilliseSecond();
        if (!s.pending) return;
        db_.setRawJson(std::string(s.key) + "/" + uid_, *s.pending, logOutcome(s.logName));
    });
}

void Database::bindAccount(const std::string& playUid, const std::string& playerToken) {
    if (!open_) return;
    std::weak_ptr<int> life = life_;
    MainLoop::addTodo([this, life, playUid, playerToken] {
        if (life.expired()) return;
        db_.setString(std::string(AccountDatakey) + "/" + uid_, playUid, logOutcome("bindAccount"),
                      {{"X-Player-Token", playerToken}});
    });
}

void Database::saveCountData(const std::string& day, const std::string& data) {
    if (!open_) return;
    std::weak_ptr<int> life = life_;
    MainLoop::addTodo([this, life, day, data] {
        if (life.expired()) return;
        db_.setRawJson(std::string(CountDatakey) + "/" + day + "/" + uid_, data, logOutcome("saveCountData"));
    });
}
