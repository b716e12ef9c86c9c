#pragma once

#include <string>

/// Changes of the user record's own facts; each saves the user record with upload.
class UserDataCtrl {
  public:
    static void SetUid(const std::string& value);
    static void SetLoginDate(const std::string& value);
    static void AddDayAdNum(int value);
    static void AddDayLevelUpCount(int value);
};
