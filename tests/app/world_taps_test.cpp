/*
 * Checks on a crowded late-game world that a tap at the middle of an island's or the wharf's
 * button opens the right panel, whatever is drawn over it. Each case drags the world until the
 * button is in view, notes what lies under the pointer, taps, looks for the panel and closes it
 * again. All cases share one session, so each depends on the one before having left no panel open.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

#include "app/GameSession.h"
#include "app/automation/SessionScriptHost.h"
#include "engine/core/Node.h"
#include "engine/input/PointerInput.h"
#include "engine/platform/Log.h"
#include "ui/Panels.h"

// On the busiest save the trees, workers, boxes and boat cards stand over the places a player taps
// to open the island's and the wharf's panels. A tap there must still open them.
namespace {

class BusyWorldTaps : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::setMinimumLevel(engine::LogLevel::Error);
        GameSession::Options options;
        options.dataDir = dir;
        options.seed = 3;
        options.lateGame = true;
        session = std::make_unique<GameSession>(options);
        std::string error;
        ASSERT_TRUE(session->start(error)) << error;
        host = std::make_unique<SessionScriptHost>(*session, 30);
        host->advance(20);  // workers out, boxes filling, boats on the way
        // A panel that came up during those seconds would be in the way of the first tap.
        closeEverything();
    }
    void TearDown() override {
        host.reset();
        session.reset();
        engine::Log::setMinimumLevel(engine::LogLevel::Info);
        std::filesystem::remove_all(dir);
    }
    // Looks through the layer afresh after each removal, so a panel that appears while another
    // goes is found too. Ten rounds are the limit, and a missing layer ends it at once.
    void closeEverything() {
        for (int guard = 0; guard < 10; ++guard) {
            engine::Node* layer = Panels::layer();
            engine::Node* open = nullptr;
            for (std::size_t i = 0; layer && i < layer->childCount() && !open; ++i) {
                engine::Node* child = layer->child(i);
                // Children already on their way out and the layer's own catcher do not count as
                // open panels; taking the catcher for one would destroy part of the layer.
                if (child->activeSelf() && !child->isDestroying() &&
                    child->name() != Com_PanelLayer::kCatcherName)
                    open = child;
            }
            if (!open) return;
            open->destroy();
            host->advance(0.5);
        }
    }

    // The search starts at the root, so the leading `Canvas/` is cut off by its length:
    // `Canvas/Scroll/content` becomes `Scroll/content`. Each path passed in must begin with it.
    engine::Node* node(const std::string& path) {
        return session->scene().root().find(path.substr(std::string("Canvas/").size()));
    }
    /// Drags the world as a player would until the node's centre is well inside the screen.
    void bringIntoView(const std::string& path) {
        for (int drag = 0; drag < 12; ++drag) {
            // Measured again before each drag, since how far the world really moved depends on its
            // edges and its scrolling.
            const float y = engine::PointerInput::centreOf(*node(path)).y;
            if (std::abs(y) < 600) return;
            // The stroke is centred on the screen so that both ends stay on it. For a node at 1500
            // it is cut to -1200 and runs from 600 down to -600; for one at -800 it runs from -400
            // up to 400.
            const float by = std::clamp(-y, -1200.f, 1200.f);
            engine::PointerInput& input = session->input();
            input.down({0, -by / 2});
            host->stepFrames(1);
            // Ten small moves with a frame after each let the game follow the pointer as a drag,
            // not as one jump.
            for (int i = 1; i <= 10; ++i) {
                input.move({0, -by / 2 + by * static_cast<float>(i) / 10});
                host->stepFrames(1);
            }
            input.up({0, by / 2});
            // Gives the scrolling time to settle before the next measurement.
            host->advance(1.5);
        }
    }
    /// The scene path of what the pointer would hit at the node's centre.
    std::string topmostAt(const std::string& path) {
        const engine::Vec2 at = engine::PointerInput::centreOf(*node(path));
        engine::Node* hit = session->input().raycast(at);
        std::string name =
            hit ? hit->name() : "nothing at (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ")";
        // Walks up from the node that was hit and puts each parent's name in front, which gives
        // the full path from the root.
        for (engine::Node* n = hit ? hit->parent() : nullptr; n; n = n->parent())
            name = n->name() + "/" + name;
        return name;
    }

    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("orchard-world-taps-" + std::to_string(::getpid()));
    std::unique_ptr<GameSession> session;
    std::unique_ptr<SessionScriptHost> host;
};

TEST_F(BusyWorldTaps, TappingAnIslandOrTheWharfOpensItsPanelWhateverStandsOnIt) {
    struct Case {
        const char* tapped;
        const char* opens;
    };
    const Case cases[] = {
        {"Canvas/Scroll/content/world/island_1/btnPanel", "Pre_IslandLevelUp"},
        {"Canvas/Scroll/content/world/island_2/btnPanel", "Pre_IslandLevelUp"},
        {"Canvas/Scroll/content/world/island_6/btnPanel", "Pre_IslandLevelUp"},
        {"Canvas/Scroll/content/world/island_1/heroContent/heroBtn", "Pre_HeroSend"},
        {"Canvas/Scroll/content/world/wharf/btnPanel", "Pre_BoatLevelUp"},
        {"Canvas/Scroll/content/world/wharf/heroContent", "Pre_HeroSend"},
    };
    for (const Case& c : cases) {
        bringIntoView(c.tapped);
        ASSERT_TRUE(host->activeInHierarchy(c.tapped)) << c.tapped;
        // Taken before the tap, because afterwards the opened panel could be what the pointer
        // hits.
        const std::string underPointer = topmostAt(c.tapped);
        ASSERT_TRUE(host->tap(c.tapped)) << c.tapped;
        host->advance(0.5);
        EXPECT_NE(Panels::find(c.opens), nullptr)
            << "a tap at the middle of " << c.tapped << " reached " << underPointer;
        // The first three cases expect the same panel, so one left open would let the next case
        // pass without its tap having worked.
        closeEverything();
    }
}

}  // namespace
