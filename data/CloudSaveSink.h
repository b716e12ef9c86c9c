#pragma once

#include <string_view>

/// Where a save flagged for the server hands its text. The cloud layer installs its implementation
/// at boot (`Data::installCloudSaveSink`); until then flagged saves are stored locally only.
class CloudSaveSink {
  public:
    virtual ~CloudSaveSink() = default;
    virtual void saveUserData(std::string_view json) = 0;
    virtual void saveGameData(std::string_view json) = 0;
    virtual void saveTaskData(std::string_view json) = 0;
    virtual void saveAdData(std::string_view json) = 0;
    virtual void saveSignData(std::string_view json) = 0;
};
