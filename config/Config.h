#pragma once

#include <memory>
#include <vector>

#include "config/ConfigTypes.h"
#include "config/Language.h"

// The whole configuration document. Member names are the document's member names.
struct Config::ConfigRoot {
    std::vector<Config::UserLevel> UserLevel;
    std::vector<Config::Hero> Hero;
    std::vector<Config::HeroLevelUpCost> HeroLevelUpCost;
    std::vector<Config::HeroGetWay> HeroGetWay;
    std::vector<Config::Buff> Buff;
    std::vector<Config::Skin> Skin;
    std::vector<Config::Island> Island;
    std::vector<Config::IslandLevel> IslandLevel;
    std::vector<Config::Reset> Reset;
    std::vector<Config::BoatLevel> BoatLevel;
    std::vector<Config::Prop> Prop;
    std::vector<Config::AD> AD;
    std::vector<Config::Task> Task;
    std::vector<Config::Shop> Shop;
    std::vector<Config::Sign> Sign;
    std::vector<Config::Guide> Guide;
    Config::Const Const;
    Config::Language Language;
    Config::Language Language_zh;

    ConfigRoot();
    ~ConfigRoot();
    ConfigRoot(const ConfigRoot&) = delete;
    ConfigRoot& operator=(const ConfigRoot&) = delete;

    // The lookup caches (id → row index, group key → rows). They only grow; the tables above
    // are never changed once the root is published, so cached indexes stay valid.
    struct Indexes;
    Indexes& indexes() const { return *indexes_; }

  private:
    std::unique_ptr<Indexes> indexes_;
};
