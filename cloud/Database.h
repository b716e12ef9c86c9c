#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/MainLoop.h"

class RealtimeDatabase;

/// The cloud copy of the save: one node per record and player, written whole, never read back by the
/// game. Closed until the sign-in opens it; while closed every write is dropped. Each of the five
/// records is throttled on its own: an upload at once when more than 10 s have passed since that
/// record's last upload, otherwise one upload 3 s after the last save of the burst.
class Database {
  public:
    static constexpr const char* UserDataKey = "UserData";
    static constexpr const char* GameDataKey = "GameData";
    static constexpr const char* TaskDataKey = "TaskData";
    static constexpr const char* AdDataKey = "AdData";
    static constexpr const char* SignDataKey = "SignData";
    static constexpr const char* AccountDatakey = "AccountData/uid2pid";
    static constexpr const char* CountDatakey = "CountData";

    static constexpr std::int64_t kUploadWindowMs = 10000;
    static constexpr float kDelayedUploadSeconds = 3.0f;

    explicit Database(RealtimeDatabase& db);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    /// Opens the database for `uid` (the account's user id); a second call does nothing.
    void init(const std::string& uid);
    bool isOpen() const { return open_; }
    /// "" until opened; the usage counters read it to tell whether the player is signed in.
    const std::string& uid() const { return uid_; }

    void saveUserData(std::string_view jsonStr) { throttledUpload(Record::User, jsonStr); }
    void saveGameData(std::string_view jsonStr) { throttledUpload(Record::Game, jsonStr); }
    void saveTaskData(std::string_view jsonStr) { throttledUpload(Record::Task, jsonStr); }
    void saveSignData(std::string_view jsonStr) { throttledUpload(Record::Sign, jsonStr); }
    void saveAdData(std::string_view jsonStr) { throttledUpload(Record::Ad, jsonStr); }

    /// Writes the bound platform player id next to the account. The server lets only the player who
    /// can sign in as that id bind it, so the player's token goes along.
    void bindAccount(const std::string& playUid, const std::string& playerToken);
    /// Writes the usage counters of the first days; not throttled (written only when they changed).
    void saveCountData(const std::string& day, const std::string& data);

    /// The process-wide instance the game's features reach; set by the cloud wiring.
    static Database* current();
    static void setCurrent(Database* database);

  private:
    enum class Record { User, Game, Task, Sign, Ad };
    struct Slot {
        const char* key;
        const char* logName;  // "saveUserData"
        std::int64_t preSaveTm = 0;
        std::optional<std::string> pending;
        MainLoop::Action delayed;
    };

    void throttledUpload(Record record, std::string_view jsonStr);
    void upload(Record record);
    Slot& slot(Record record) { return slots_[static_cast<std::size_t>(record)]; }

    RealtimeDatabase& db_;
    bool open_ = false;
    std::string uid_;
    std::array<Slot, 5> slots_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};
