#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameSession.h"
#include "app/automation/SessionScriptHost.h"
#include "engine/core/Node.h"
#include "engine/input/PointerInput.h"
#include "engine/platform/Log.h"
#include "world/FocusView.h"
#include "world/WorldLayout.h"

// A task's go button scrolls the world to the island the task is about: on the tallest world
// (every island open) each island must end up wholly on screen, the same distance above its bottom
// edge unless the top of the world is reached first.
namespace {

TEST(TaskGoScroll, EveryOpenIslandLandsOnScreenAtTheSameHeight) {
    engine::Log::setMinimumLevel(engine::LogLevel::Error);
    const auto dir =
        std::filesystem::temp_directory_path() / ("orchard-go-scroll-" + std::to_string(::getpid()));
    GameSession::Options options;
    options.dataDir = dir;
    options.seed = 3;
    options.lateGame = true;
    auto session = std::make_unique<GameSession>(options);
    std::string error;
    ASSERT_TRUE(session->start(error)) << error;
    SessionScriptHost host(*session, 30);
    host.advance(2);
    ASSERT_NE(FocusView::instance(), nullptr);

    constexpr float kScreenBottom = -960;     // the canvas is 1920 high, its origin at the centre
    constexpr float kIslandHalfHeight = 340;  // the ground picture
    struct Case {
        int id;
        bool belowTheWorldsTopScreen;  // else the world's top edge stops the scroll short
    };
    // Up and down the map, not only one way.
    for (const Case c :
         {Case{6, false}, Case{1, true}, Case{4, true}, Case{2, true}, Case{5, false}, Case{3, true}}) {
        SCOPED_TRACE("island " + std::to_string(c.id));
        FocusView::instance()->scrollToIsland(c.id);
        host.advance(1);
        const engine::Node* island =
            session->scene().root().find("Scroll/content/world/island_" + std::to_string(c.id));
        ASSERT_NE(island, nullptr);
        const float centreY = engine::PointerInput::centreOf(*island).y;
        EXPECT_GE(centreY - kIslandHalfHeight, kScreenBottom);
        EXPECT_LE(centreY + kIslandHalfHeight, -kScreenBottom);
        if (c.belowTheWorldsTopScreen) {
            EXPECT_NEAR(centreY, kScreenBottom + WorldLayout::kScrollToIslandTop, 1.f);
        }
    }
    session.reset();
    engine::Log::setMinimumLevel(engine::LogLevel::Info);
    std::filesystem::remove_all(dir);
}

}  // namespace
