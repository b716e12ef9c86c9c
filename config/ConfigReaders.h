/*
 * Declares one readFields overload for each configuration record, so the static type of the record
 * being filled selects its member list. The loader hands an empty ConfigRoot to the reader, and
 * the tables, rows and pair lists inside it are covered by the overloads for their own types. A
 * new record type needs a declaration here and a matching definition.
 */
#pragma once

#include "config/Config.h"
#include "config/JsonRecordReader.h"

// The member lists of the configuration records, used by `JsonRecordReader::read`.
void readFields(JsonRecordReader::Object& o, Config::IdNum& r);
void readFields(JsonRecordReader::Object& o, Config::IdNum_Double& r);
void readFields(JsonRecordReader::Object& o, Config::IdNumValue& r);
// Kept apart from IdNumValue although both have the same member types, because overloads are
// chosen by type and not by layout.
void readFields(JsonRecordReader::Object& o, Config::IdNumValue_Double& r);
void readFields(JsonRecordReader::Object& o, Config::UserLevel& r);
void readFields(JsonRecordReader::Object& o, Config::Hero& r);
void readFields(JsonRecordReader::Object& o, Config::HeroLevelUpCost& r);
void readFields(JsonRecordReader::Object& o, Config::HeroGetWay& r);
void readFields(JsonRecordReader::Object& o, Config::Buff& r);
void readFields(JsonRecordReader::Object& o, Config::Skin& r);
void readFields(JsonRecordReader::Object& o, Config::Island& r);
void readFields(JsonRecordReader::Object& o, Config::IslandLevel& r);
void readFields(JsonRecordReader::Object& o, Config::Reset& r);
void readFields(JsonRecordReader::Object& o, Config::BoatLevel& r);
void readFields(JsonRecordReader::Object& o, Config::Prop& r);
void readFields(JsonRecordReader::Object& o, Config::AD& r);
void readFields(JsonRecordReader::Object& o, Config::Task& r);
void readFields(JsonRecordReader::Object& o, Config::Shop& r);
void readFields(JsonRecordReader::Object& o, Config::Sign& r);
void readFields(JsonRecordReader::Object& o, Config::Guide& r);
void readFields(JsonRecordReader::Object& o, Config::Const& r);
void readFields(JsonRecordReader::Object& o, Config::Language& r);
void readFields(JsonRecordReader::Object& o, Config::ConfigRoot& r);
