/*
 * Checks that ResLoad turns ids into asset paths and reports what is absent. Each test gets a
 * temporary folder with a few pictures and one template, and ResLoad is pointed at it through an
 * engine::Resources. A hit returns the path without its extension and logs nothing. A miss logs
 * the path that was tried and returns either "miss" or an empty optional, depending on the loader.
 */
#include <filesystem>
#include <fstream>

#include "config/ResLoad.h"
#include "engine/resources/Resources.h"

#include "ConfigTestSupport.h"

namespace {

// A throwaway asset folder holding some of the game's pictures and templates.
class ResLoadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The capturing sink goes in first and the earlier one is kept, so that TearDown can put
        // it back.
        previousSink_ = engine::Log::setSink(log_);
        folder_ = processTempDir("d1_resload");
        // Files left in the folder by an earlier run could turn an expected miss into a hit.
        std::filesystem::remove_all(folder_);
        for (const char* picture :
             {"island/icon/3", "island/stall/none/2", "island/stall/icon/2/1", "island/stall/buliding/2/0",
              "hero/head_icon/4", "adIcon/buff_5", "boatSkinIcon/wharfPanelIcon/2", "propIcon/sign/11"})
            write("images/" + std::string(picture) + ".svg", "<svg/>");
        write("hero/ani/AniIsland/falling/2.json", "{}");
        resources_ = std::make_unique<engine::Resources>(folder_);
        ResLoad::useResources(resources_.get());
    }
    void TearDown() override {
        // ResLoad is a single shared object that outlives the fixture, so its pointer is cleared
        // before resources_ is destroyed.
        ResLoad::useResources(nullptr);
        engine::Log::setSink(previousSink_);
    }
    // Creates the parent folders first, because an ofstream does not create them. The temporary
    // stream closes at the end of its statement, so the file is complete on return.
    void write(const std::string& relative, const std::string& text) {
        std::filesystem::path file = std::filesystem::path(folder_) / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    std::shared_ptr<CapturedLog> log_ = std::make_shared<CapturedLog>();
    std::string folder_;
    std::unique_ptr<engine::Resources> resources_;
    ResLoad& res_ = ResLoad::get_instance();

  private:
    std::shared_ptr<engine::LogSink> previousSink_;
};

TEST_F(ResLoadTest, PicturesAreFoundByTheirAssetPaths) {
    EXPECT_EQ(res_.loadIslandIcon(3), "island/icon/3");
    // A second argument of -1 selects the "none" folder and leaves one number in the path; 1 gives
    // "icon/2/1", with both numbers.
    EXPECT_EQ(res_.loadStallIcon(2, -1), "island/stall/none/2");
    EXPECT_EQ(res_.loadStallIcon(2, 1), "island/stall/icon/2/1");
    EXPECT_EQ(res_.loadSceneStallIcon(2, 0), "island/stall/buliding/2/0");
    EXPECT_EQ(res_.loadAdBuffBg(5), "adIcon/buff_5");
    EXPECT_EQ(res_.loadBoatSkinIcon_Wharf(2), "boatSkinIcon/wharfPanelIcon/2");
    EXPECT_EQ(res_.loadSignDay7PropIcon(11), "propIcon/sign/11");
    EXPECT_EQ(res_.loadHeroHeadNew(4), std::optional<std::string>("hero/head_icon/4"));
    // The log is checked after all the lookups, so one false report of a missing picture fails the
    // test.
    EXPECT_TRUE(log_->lines().empty());
}

TEST_F(ResLoadTest, MissingPicturesAreLoggedAndShownAsMiss) {
    struct Case {
        std::string loaded;
        const char* path;
    };
    // The loaders run while this array is being filled, so every miss is already in the log when
    // the loop below begins.
    const Case cases[] = {
        {res_.loadIslandIcon(4), "island/icon/4"},
        {res_.loadBuffIcon(7), "buffIcon/7"},
        {res_.loadHeroFull(1), "hero/full/1"},
        {res_.loadHeroHead(1), "hero/head/1"},
        {res_.loadIslandFruitIcon(1), "island/fruitIcon/1"},
        {res_.loadHeroFruitIcon(1), "island/fruitBubble/1"},
        {res_.loadIslandBoatmanBox(1), "island/box/1"},
        {res_.loadStallIcon(3, -1), "island/stall/none/3"},
        {res_.loadPropIcon(12), "propIcon/12"},
        {res_.yangloadPropIcon(12), "yangPropIcon/12"},
        {res_.loadBoatSkinIcon(3), "boatSkinIcon/3"},
        {res_.loadAdIcon(6), "adIcon/6"},
        {res_.loadShopDiamondBoxIcon(2), "shop/diamondBoxIcon/2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.loaded, "miss") << c.path;
        EXPECT_TRUE(log_->contains(std::string("缺少编号资源: ") + c.path)) << c.path;
    }
}

TEST_F(ResLoadTest, MissingNewHeroHeadAndTemplatesAreNone) {
    // Unlike loadHeroHead, which gives "miss", this loader returns no value, so a caller can tell
    // a missing picture from a path.
    EXPECT_EQ(res_.loadHeroHeadNew(9), std::nullopt);
    EXPECT_TRUE(log_->contains("缺少编号资源: hero/head_icon/9"));
    EXPECT_EQ(res_.loadTreeAni("2"), std::optional<std::string>("hero/ani/AniIsland/falling/2"));
    // The same name "2" exists under "falling" but not under "takeoff", so this shows that each
    // loader searches its own folder.
    EXPECT_EQ(res_.loadPutFruitAni("2"), std::nullopt);
    EXPECT_TRUE(log_->contains("缺少编号资源: hero/ani/AniIsland/takeoff/2"));
    EXPECT_EQ(res_.loadHeroAni(1), std::nullopt);
    EXPECT_EQ(res_.loadTreeAni("../2"), std::nullopt) << "a path leaving the asset folder finds nothing";
}

}  // namespace
