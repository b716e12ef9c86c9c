#pragma once

/// The buff values the simulation reads, computed on each call from the configuration and the game
/// record. Sums are taken in single precision, buffs visited in list order; a buff without a row at
/// the asked level is skipped; types are compared with the `BuffType` names exactly.
class BuffData {
  public:
    struct ValueRate {
        float value = 0;
        float rate = 0;
    };

    // Buffs of hero `heroId` at level `heroLv`; heroId <= 0 means no hero.
    static int getHeroBuffValue_FruitNum(int heroId, int heroLv);
    static float getHeroBuffValue_FruitPrice(int heroId, int heroLv);
    static float getHeroBuffValue_FruitGrowupSpeed(int heroId, int heroLv);
    static float getHeroBuffValue_ManSpeed(int heroId, int heroLv);
    static ValueRate getHeroBuffValue_SellRatePriceScale(int heroId, int heroLv);
    /// -1 when the hero has no interval-award buff at that level.
    static float getHeroBuffValue_IntervalAward(int heroId, int heroLv);

    // Buffs of every owned skin (each skin's buff id is its skin id, at level 1).
    static float getBoatBuffValue_BoatSpeed();
    /// The skins' sum plus the man-speed buff of the hero placed at the wharf.
    static float getBoatBuffValue_BoatmanSpeed();
    static float getBoatBuffValue_BoxPrice();
    static float getBoatBuffValue_BoatCd();
    static int getBoatBuffValue_BoatmanNum();
    /// -99 when no owned skin has a sell-rate-award buff.
    static float getBoatBuffValue_SellRateAward();
};
