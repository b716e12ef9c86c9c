#pragma once

#include <string>
#include <string_view>

#include "data/AdData.h"
#include "data/GameData.h"
#include "data/SignData.h"
#include "data/StatsData.h"
#include "data/TaskData.h"
#include "data/UserData.h"

// The JSON form of the saved records: one compact object, members in field order, named as the fields.
// Reading takes the default for a missing member and ignores unknown ones; a text that is not a JSON
// object, or a member of the wrong kind, fails with a message naming the path ("$.coin: expected a
// number") and leaves `out` untouched.

std::string toJson(const UserData& record);
std::string toJson(const GameData& record);
std::string toJson(const TaskData& record);
std::string toJson(const AdData& record);
std::string toJson(const SignData& record);
std::string toJson(const StatsData& record);

bool fromJson(std::string_view text, UserData& out, std::string& error);
bool fromJson(std::string_view text, GameData& out, std::string& error);
bool fromJson(std::string_view text, TaskData& out, std::string& error);
bool fromJson(std::string_view text, AdData& out, std::string& error);
bool fromJson(std::string_view text, SignData& out, std::string& error);
bool fromJson(std::string_view text, StatsData& out, std::string& error);
