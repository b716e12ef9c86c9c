#pragma once

#include "data/GameData.h"

/// The owned heroes: gaining, selling, levelling and placing. A hero is passed by the record in
/// `Data::gameData.heroList`; placing keeps at most one hero per island and one at the wharf.
class HeroDataCtrl {
  public:
    /// A hero already owned becomes its `toFragmentNum` fragments instead. Returns whether it is new.
    static bool addHero(int heroId);
    /// Removes the first owned hero with that id (its place becomes free).
    static void removeHero(int heroId);
    /// `islandId` 0 is the wharf. Whoever stood there is placed nowhere.
    static void sendHeroToIsland(HeroData& hero, int islandId);
    static void cancelSendHero(HeroData& hero);
    static void cancelSendHero(int islandId);
    static void addHeroLevel(HeroData& hero, int value);
};
