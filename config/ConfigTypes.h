#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The configuration document's record types. Every table row is a plain record nested in
// `Config`; lookups by id and by group read the root published as `Config::data`.
// Include "config/Config.h" rather than this header: it completes `Language` and `ConfigRoot`.
struct Config {
    // Pair records -------------------------------------------------------------------------
    // A prop id (1 coin, 2 diamonds, otherwise a `Prop` row) with an amount and, for draws, a weight.
    struct IdNum {
        int id = 0;
        int num = 0;
    };
    struct IdNum_Double {
        int id = 0;
        double num = 0;
    };
    struct IdNumValue {
        int id = 0;
        int num = 0;
        float value = 0;
    };
    struct IdNumValue_Double {
        int id = 0;
        int num = 0;
        float value = 0;
    };

    // Row types ----------------------------------------------------------------------------
    // A lookup answers nullptr for a row that the document lacks. Rows live as long as the
    // published root, which is loaded once at start and never replaced during play.

    struct UserLevel {
        int id = 0;
        int exp = 0;
        std::vector<IdNum_Double> levelUpReward;
        float coinLevelUpRate = 0;
        float coinLevelUpRateAd = 0;
        double coinOffline = 0;
        float coinOfflineRate = 0;
        float coinOfflineRateAd = 0;
        float exchangeCoin = 0;
        std::vector<IdNum_Double> eliminate;
        double Gold = 0;

        static const UserLevel* get(int id);
    };

    struct Hero {
        int id = 0;
        std::string name;
        int heroIcon = 0;
        std::string heroQuality;
        float HeroLevelUpCost_group = 0;
        std::vector<int> HeroBuffList;
        int toFragmentNum = 0;
        int weight = 0;
        int fragment = 0;
        int sex = 0;

        static const Hero* get(int id);
    };

    struct HeroLevelUpCost {
        int id = 0;
        int heroId = 0;
        int level = 0;
        std::vector<IdNum> costs;
        std::vector<IdNum> sellReward;

        static const HeroLevelUpCost* get(int id);
        static const std::vector<const HeroLevelUpCost*>& getGroup(int heroId);
        static const HeroLevelUpCost* getGroupItem(int heroId, int level);
    };

    struct HeroGetWay {
        int id = 0;
        std::string desc;
        std::string getWay;

        static const HeroGetWay* get(int id);
    };

    struct Buff {
        int id = 0;
        int buffId = 0;
        int level = 0;
        std::string type;
        float value = 0;
        float rate = 0;
        std::string desc_mix;
        std::string desc_txt;

        static const Buff* get(int id);
        static const std::vector<const Buff*>& getGroup(int buffId);
        static const Buff* getGroupItem(int buffId, int level);
    };

    struct Skin {
        int id = 0;
        std::string name;
        std::string getWay;
        std::vector<int> buffList;
        std::vector<IdNum_Double> costs;

        static const Skin* get(int id);
    };

    struct Island {
        int id = 0;
        std::string name;
        std::string desc;
        int unlockLevelLimit = 0;
        std::vector<IdNum_Double> unlockCosts;
        int adUnlockNeed = 0;
        std::vector<IdNum_Double> stallUnlockCosts;
        int shopAdUnlockNeed = 0;
        std::vector<int> canPutHeroList;
        int fruitNum = 0;
        int fruitGrowupTm = 0;
        float pickTm = 0;
        int boxMaxNum = 0;
        int boatmanCarry = 0;
        int workerSpeed = 0;

        static const Island* get(int id);
    };

    struct IslandLevel {
        int id = 0;
        int islandId = 0;
        std::string property;
        int level = 0;
        std::vector<IdNum_Double> levelupCosts;
        double propertyValue = 0;
        int limit_treeNum = 0;
        int limit_fruitPrice = 0;
        int limit_workerNum = 0;
        int limit_stall = 0;
        int limit_userLevel = 0;

        static const IslandLevel* get(int id);
        /// `property` is an `IslandProperty` name ("treeNum", "fruitPrice", "workerNum", "stall").
        static const std::vector<const IslandLevel*>& getGroup(int islandId, std::string_view property);
        static const IslandLevel* getGroupItem(int islandId, std::string_view property, int level);
    };

    struct Reset {
        int id = 0;
        int islandId = 0;
        std::string property;
        float resetAddRate = 0;
        float resetCostRate = 0;

        static const Reset* get(int id);
        static const std::vector<const Reset*>& getGroup(int islandId);
        static const Reset* getGroupItem(int islandId, std::string_view property);
    };

    struct BoatLevel {
        int id = 0;
        std::string property;
        int level = 0;
        float propertyValue = 0;
        int limit_boatLevel = 0;
        int limit_boatmanNum = 0;
        int limit_boatNum = 0;
        int limit_userLevel = 0;
        std::vector<IdNum_Double> costs;

        static const BoatLevel* get(int id);
        /// `property` is a `BoatProperty` name ("boatSpeed", "boatmanNum", "boatmanSpeed").
        static const std::vector<const BoatLevel*>& getGroup(std::string_view property);
        static const BoatLevel* getGroupItem(std::string_view property, int level);
    };

    struct Prop {
        int id = 0;
        std::string propType;
        std::string propQuality;
        std::string propName;
        std::string propDescribe;
        std::string icon;

        static const Prop* get(int id);
    };

    struct AD {
        int id = 0;
        float value = 0;
        std::vector<IdNumValue_Double> propList;
        int limit_level = 0;
        int limit_online = 0;
        int cd = 0;
        float showTm = 0;
        int limit_dayCount = 0;

        static const AD* get(int id);
    };

    struct Task {
        int id = 0;
        std::string taskType;
        int limit_userLevel = 0;
        int limit_preTask = 0;
        std::string desc;
        std::string needType;
        int needNum = 0;
        std::vector<IdNum_Double> rewards;
        std::string goWay;

        static const Task* get(int id);
    };

    struct Shop {
        int id = 0;
        std::string needType;
        std::string shopId;
        float price = 0;
        std::vector<IdNum_Double> props;
        std::vector<IdNumValue> prop_pool;
        std::vector<IdNumValue> prop_pool_sub;

        static const Shop* get(int id);
        /// `needType` is a `ShopCostType` name ("ad", "diamond"); `shopId` a `ShopIds` name.
        static const std::vector<const Shop*>& getGroup(std::string_view needType);
        static const Shop* getGroupItem(std::string_view needType, std::string_view shopId);
    };

    struct Sign {
        int id = 0;
        std::vector<IdNum_Double> props;

        static const Sign* get(int id);
    };

    struct Guide {
        int id = 0;
        int step = 0;
        std::string content;
        int headFace = 0;
        std::array<int, 2> size{};
        std::array<int, 2> pos{};
        std::array<int, 2> posHand{};
        std::array<int, 4> handArea{};  // top, bottom, left, right
        float tmContent = 0;
        int tmNext = 0;
        int showHand = 0;
        int handAreaStep = 0;

        static const Guide* get(int id);
    };

    struct Const {
        int stallMaxStar = 0;
        float boatSpeedUpScale = 0;
        float boatStopIslandTm = 0;
        int workerHitFruitNumMax = 0;
        int boatBaseSpeed = 0;
        float boatmanGoInteval = 0;
        float boatmanGoLastLessTm = 0;
        int startCoinNum = 0;
        int expPreBox = 0;
        int boatCdTime = 0;
        int resetLimit = 0;
        int offlineMinRewardTime = 0;
        int offlineMaxRewardTime = 0;
        int lineAdCoolTime = 0;
        int levelAdCoolTime = 0;
        int resetAdCoolTime = 0;
        int maxIslandNum = 0;
        int maxShipNum = 0;
        int maxTree = 0;
        int maxWorkerNum = 0;
        int maxBoatmanNum = 0;
        float boatPowSpeedScale = 0;
        float boatmanPowSpeedScale = 0;
        int boatPowAddPreSec = 0;
        int boatPowCostPreSec = 0;
        int boatPowLimit = 0;
        std::vector<float> boatPowStep;
        std::vector<std::string> boatPowStepColor;
        std::vector<IdNum_Double> boatUnlockCost;
        int fruitResetPreLevelNum = 0;
        int GetRandomHeroNeedDiamond = 0;
        float boatManTeamDis = 0;
        std::vector<int> boxShowNumStep;
        std::vector<int> stallShowNumStep;
        int boatBoxShowRate = 0;
        std::vector<IdNumValue_Double> buff_intervalAward_pool;
        std::vector<IdNumValue_Double> buff_sellRateAward_pool;
        float adBuff_WorkerSpeedAdd = 0;
        float adBuff_GrowUpAdd = 0;
        float adBuff_FruitNumAdd = 0;
        float adBuff_FruitPriceAdd = 0;
        int guideHeroNeedPopCount = 0;
        int guideTempHeroTm = 0;
        int guideLeftTopTipLevelLimit = 0;
        std::vector<int> sheepCardTypeNum;

        /// The constants record of the published root.
        static const Const& data();
    };

    /// A text record (English `Language`, Chinese `Language_zh`, same fields); config/Language.h.
    struct Language;
    using Language_zh = Language;

    /// The whole document; config/Config.h.
    struct ConfigRoot;

    /// The outcome of a load: the root when the document is sound, otherwise every problem
    /// found, each naming the document and the JSON path ("config/config.json: $.Island[2]...").
    struct LoadResult {
        std::unique_ptr<ConfigRoot> root;
        std::vector<std::string> errors;

        bool ok() const { return root != nullptr && errors.empty(); }
        LoadResult();
        LoadResult(LoadResult&&) noexcept;
        LoadResult& operator=(LoadResult&&) noexcept;
        ~LoadResult();
    };

    /// The published root. Before anything is published it is an empty document, so a lookup
    /// answers none rather than crashing.
    static const ConfigRoot* data;

    /// How much a load requires beyond sound types, duplicate keys and negative amounts: the game
    /// requires every row it reaches, everything the rows name and every text in both languages; a
    /// test fixture may name placeholder texts, or hold only the tables it exercises.
    enum class Completeness { Required, PlaceholderTexts, NotChecked };

    /// Parses and checks a document; `name` is how errors name it. Never throws.
    static LoadResult loadText(std::string_view text, std::string_view name,
                               Completeness completeness = Completeness::Required);
    /// Reads the file at `path`; errors name it by `path` as given.
    static LoadResult loadFile(const std::string& path, Completeness completeness = Completeness::Required);
    /// Loads `relativePath` below the asset folder ("config/config.json"); ".." is refused.
    static LoadResult loadAsset(std::string_view relativePath, std::string_view assetDir = {});

    /// Makes `root` the document every lookup reads, and the English texts current again.
    /// Meant for boot (and for tests); rows of a previously published root become invalid.
    static void publish(std::unique_ptr<ConfigRoot> root);
    /// Loads the shipped document and publishes it; logs each error and returns false on failure.
    static bool init(std::string_view assetDir = {});
};
