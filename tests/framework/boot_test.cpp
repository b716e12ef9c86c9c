/*
 * These tests load a boot scene and run its start-up list, replacing individual steps and hooks
 * with ones that record their calls. A frame step starts the components and, when the steps
 * complete at once, carries the boot through to the end. Later tests use the same scene to check
 * what start-up connected: pause handling, scrolling, templates, world height, boat events and a
 * button. Event lists, the main loop and some callbacks are static state, so the fixture resets
 * them around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/EngineComponents.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "framework/EventListener.h"
#include "framework/Events.h"
#include "framework/FrameworkComponents.h"
#include "framework/MainLoop.h"
#include "framework/ObjectTemplates.h"
#include "framework/SceneGameIndex.h"
#include "framework/SceneGameObjs.h"
#include "framework/SceneSetting.h"

namespace {

// A boot step that records its name and finishes immediately, so a list of them runs through in a
// single frame. It holds the trace by reference, so the vector must outlive the step.
struct RecordingStep : ProcedureStepBase {
    RecordingStep(std::string name, std::vector<std::string>& trace)
        : name_(std::move(name)), trace_(trace) {}

  protected:
    void onStart() override {
        // The name goes in before Complete(), so that whatever completion sets off is recorded
        // after it.
        trace_.push_back(name_);
        Complete();
    }

  private:
    std::string name_;
    std::vector<std::string>& trace_;
};

class BootTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Resetting before the scene loads keeps anything left by an earlier test out of this one.
        MainLoop::reset();
        Events::clearAll();
        engine::registerEngineComponents(registry_);
        registerFrameworkComponents(registry_);
        engine::SceneLoader loader(registry_, resources_);
        auto result = loader.loadScene(scene_, "scenes/boot");
        // The check for an empty list keeps front() from being called on it when loading fails
        // without a message.
        ASSERT_TRUE(result.ok()) << (result.errors.empty() ? "" : result.errors.front());
        index_ = scene_.root().getComponent<SceneGameIndex>();
        ASSERT_NE(index_, nullptr);
    }
    void TearDown() override {
        MainLoop::reset();
        Events::clearAll();
        // Tests install callbacks that refer to their own local variables. Empty ones replace them
        // here, before another test could call into variables that are gone.
        SceneSetting::setOpenedIslandCount({});
        Listener_Changed_boatNum::setCreateMissingBoats({});
    }

    void recordEveryStep() {
        for (std::string_view name : SceneGameIndex::kBootOrder) {
            if (name == "InitScene") continue;  // the framework's own; its effects are checked below
            // The factory runs later than this loop, so it captures its own string rather than the
            // view.
            std::string n(name);
            index_->installStep(name, [this, n] { return std::make_unique<RecordingStep>(n, trace_); });
        }
    }

    engine::ComponentRegistry registry_;
    engine::Resources resources_{ORCHARD_TEST_DATA_DIR "/framework"};
    engine::Scene scene_;
    SceneGameIndex* index_ = nullptr;
    std::vector<std::string> trace_;
};

}  // namespace

TEST_F(BootTest, StartUpRunsTheBootListInOrderWithItsHooksAndCompletionActions) {
    recordEveryStep();
    // A completion action belongs to a step name and runs between that step and the next:
    // Count.init lands after InitGameData and before InitIsland.
    index_->installCompletion("InitGameData", [this] { trace_.push_back("Count.init"); });
    index_->installCompletion("InitBoat", [this] { trace_.push_back("BoatSailingManager.init"); });
    index_->hooks.keepScreenOn = [this] { trace_.push_back("keepScreenOn"); };
    index_->hooks.setTargetFrameRate = [this](int fps) { trace_.push_back("fps " + std::to_string(fps)); };
    index_->hooks.adServiceInit = [this] { trace_.push_back("AdService.init"); };
    // The two parameters are the success and failure callbacks. Neither is called, and the boot
    // still goes on to the music.
    index_->hooks.loginStart = [this](auto, auto) { trace_.push_back("Login.start"); };
    index_->hooks.startMusic = [this] { trace_.push_back("music"); };

    // One frame is enough, because every recorded step completes inside its own start.
    scene_.step(0.016f);

    // The usage counters run before the islands are built; the boat dispatcher before the wharf.
    EXPECT_EQ(trace_,
              (std::vector<std::string>{"keepScreenOn", "fps 60", "AdService.init", "InitUserData",
                                        "InitGameData", "Count.init", "InitIsland", "InitTaskData",
                                        "InitAdData", "InitSignData", "InitBoat", "BoatSailingManager.init",
                                        "InitWharf", "CheckGuide", "CheckOffline", "Login.start", "music"}));
    EXPECT_TRUE(index_->booted());
}

TEST_F(BootTest, StepsWithNothingInstalledCompleteAtOnce) {
    // Just one late step is replaced. It can be reached only if the steps before it complete
    // without an installed implementation.
    index_->installStep("CheckOffline",
                        [this] { return std::make_unique<RecordingStep>("CheckOffline", trace_); });
    scene_.step(0.016f);
    EXPECT_EQ(trace_, (std::vector<std::string>{"CheckOffline"}));
}

TEST_F(BootTest, UnknownStepNamesAreRefused) {
    LogCapture log;
    index_->installStep("InitEverything", [this] { return std::make_unique<RecordingStep>("x", trace_); });
    // The frame is run as well, to show that the refused step is not started during the boot
    // either.
    scene_.step(0.016f);
    EXPECT_TRUE(trace_.empty());
    EXPECT_TRUE(log.contains("SceneGameIndex: no boot step named InitEverything"));
}

TEST_F(BootTest, InitSceneSizesTheScrollViewHidesBoatmanMarkersAndInstallsTheListener) {
    SceneGameObjs* objs = SceneGameObjs::instance();
    ASSERT_NE(objs, nullptr);
    // No step is replaced here, so the framework's own InitScene does the work checked below.
    scene_.step(0.016f);
    EXPECT_EQ(objs->Scroll->size().x, 1080);
    EXPECT_EQ(objs->Scroll->size().y, 1920);
    EXPECT_FALSE(objs->IslandBoatmanPos->activeSelf());
    EXPECT_EQ(Events::Changed_boatNum.handlerCount(), 1u);
    EventListener::init();  // a second install adds nothing
    EXPECT_EQ(Events::Changed_boatNum.handlerCount(), 1u);
}

TEST_F(BootTest, GameTimeFirstGrowsOnTheFrameAfterTheBoot) {
    double gameTm = 0;
    index_->hooks.addGameTime = [&](float dt) { gameTm += dt; };
    // The boot uses up this frame, and its half second is not counted as game time. The next two
    // frames add 0.25 each, giving 0.5.
    scene_.step(0.5f);
    EXPECT_EQ(gameTm, 0);
    scene_.step(0.25f);
    EXPECT_DOUBLE_EQ(gameTm, 0.25);
    scene_.step(0.25f);
    EXPECT_DOUBLE_EQ(gameTm, 0.5);
}

TEST_F(BootTest, SignInResultsOnlyLog) {
    LogCapture log;
    // Both outcomes are reported inside the call, which shows that a result may arrive before
    // loginStart has returned.
    index_->hooks.loginStart = [](std::function<void()> ok, std::function<void()> failed) {
        ok();
        failed();
    };
    scene_.step(0.016f);
    EXPECT_TRUE(log.contains("登录成功"));
    EXPECT_TRUE(log.contains("登录失败"));
}

TEST_F(BootTest, GoingToTheBackgroundSavesTheUserRecordComingBackOnlyLogs) {
    LogCapture log;
    int saves = 0;
    index_->hooks.saveUserDataLocally = [&] { ++saves; };
    index_->onApplicationPause(true);
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(log.contains("程序进入到-后台状态"));
    // The save count stays at 1: saving belongs to going into the background, and coming back must
    // not write again.
    index_->onApplicationPause(false);
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(log.contains("程序进入到-前台状态"));
}

TEST_F(BootTest, ScrollingTheWorldUpdatesEveryIslandInOrder) {
    std::vector<std::string> seen;
    index_->hooks.updateInView = [&](engine::Node& island) { seen.push_back(island.name()); };
    // The handler is called directly before the first frame, so this part does not depend on the
    // scroll view being bound.
    index_->OnScrollWorld();
    EXPECT_EQ(seen, (std::vector<std::string>{"island_1", "island_2", "island_3"}));
    seen.clear();
    scene_.step(0.016f);  // binds to the world scroll view when it starts
    auto* scroll = SceneGameObjs::instance()->Scroll->getComponent<engine::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    ASSERT_GT(scroll->scrollRange(), 0);
    // Moving to the opposite half guarantees a real change of position. From 0.8 it goes to 0,
    // from 0.2 to 1. The range check above matters for the same reason, as a view with nothing to
    // scroll could not move.
    scroll->setNormalizedPosition(scroll->normalizedPosition() > 0.5f ? 0.0f : 1.0f);
    EXPECT_EQ(seen, (std::vector<std::string>{"island_1", "island_2", "island_3"}));
}

TEST_F(BootTest, TemplatesDefaultToTheirFieldNameAndTheSceneOverrides) {
    ObjectTemplates* templates = ObjectTemplates::instance();
    ASSERT_NE(templates, nullptr);
    // The scene file sets this one field. The other two keep the default, which is "templates/"
    // followed by the field name.
    EXPECT_EQ(templates->Pre_Worker, "templates/Worker_Custom");
    EXPECT_EQ(templates->Pre_Boat, "templates/Pre_Boat");
    EXPECT_EQ(templates->Pre_PropIcon, "templates/Pre_PropIcon");
}

TEST_F(BootTest, WorldHeightFollowsTheOpenedIslandCount) {
    int opened = 1;
    // The count is read through the callback whenever the event fires, so changing the local
    // variable is all the test needs before firing.
    SceneSetting::setOpenedIslandCount([&] { return opened; });
    scene_.step(0.016f);  // SceneSetting subscribes when it starts
    engine::Node& world = *SceneGameObjs::instance()->world;
    opened = 2;
    // The event carries no number; the handler has to ask for the count itself.
    Events::trig_Changed_islandList();
    EXPECT_EQ(world.size().y, 3100);
    EXPECT_EQ(world.size().x, 1080);
    opened = 9;  // past the table: the last height, not a crash
    Events::trig_Changed_islandList();
    EXPECT_EQ(world.size().y, 3800);
}

TEST_F(BootTest, RaisingTheBoatCountMakesTheBoatsBeforeTheLaterEventWhichFiresOnce) {
    int boats = 1;
    int boatNum = 1;
    std::vector<int> boatsSeenByLater;
    // Stands in for boat creation by raising boats to the wanted number. With one boat and a
    // target of three it loops twice.
    Listener_Changed_boatNum::setCreateMissingBoats([&] {
        while (boats < boatNum) ++boats;
    });
    scene_.step(0.016f);
    // The connection must be kept in a variable, since a dropped one ends at once and the handler
    // would not run.
    auto later = Events::Changed_boatNum_later.connect([&] { boatsSeenByLater.push_back(boats); });
    LogCapture log;
    boatNum = 3;
    Events::trig_Changed_boatNum();
    // The single entry proves two things: the value 3 shows that the boats existed before the
    // later event, and the length shows that it fired once although two boats were made.
    EXPECT_EQ(boatsSeenByLater, (std::vector<int>{3}));
    EXPECT_TRUE(log.contains("船数量改变"));
}

TEST_F(BootTest, TheBoatButtonOpensTheBoatPanel) {
    int opened = 0;
    index_->hooks.openBoatPanel = [&] { ++opened; };
    // The frame must run first, because the click handler is attached during start-up.
    scene_.step(0.016f);
    SceneGameObjs::instance()->Btn_Boat->getComponent<engine::Button>()->onClick().invoke();
    EXPECT_EQ(opened, 1);
}
