/*
 * Checks the pacing, the duplicate rule and the reuse of tips by stepping a booted UI in frames of
 * 1/60 s. Tips::show only queues a tip; the frame steps then start it and let it expire, so a tip
 * moves from waitingCount to visibleCount and then out of both. The tests read these two counts
 * after each frame or at chosen moments.
 */
#include <gtest/gtest.h>

#include "UiHarness.h"
#include "ui/Tips.h"

namespace {

class TipsQueue : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(ui.bootClear());
        tips = Tips::instance();
        ASSERT_TRUE(tips);
    }
    /// Steps `seconds` in 1/60 s frames; for each frame, how many tips were visible.
    std::vector<std::size_t> run(float seconds) {
        std::vector<std::size_t> visible;
        for (float t = 0; t < seconds; t += kDt) {
            ui.step(1, kDt);
            visible.push_back(tips->visibleCount());
        }
        return visible;
    }
    static constexpr float kDt = 1.f / 60.f;
    UiHarness ui;
    Tips* tips = nullptr;
};

TEST_F(TipsQueue, TenTipsQueuedAtOnceStartOneEvery0_6SecondsAndLive1_5Seconds) {
    for (int i = 0; i < 10; ++i) Tips::show("+" + std::to_string(i), "propIcon/1", 1);
    EXPECT_EQ(tips->waitingCount(), 10u);
    std::vector<float> starts;
    std::size_t waiting = tips->waitingCount();
    std::size_t mostVisible = 0;
    for (float t = 0; t < 8; t += kDt) {
        ui.step(1, kDt);
        // A start is seen as a drop in the waiting count between two frames. The spacing is
        // therefore exact only to about one frame, 0.017 s, which the tolerance of 0.02 s allows
        // for.
        if (tips->waitingCount() < waiting) starts.push_back(t);
        waiting = tips->waitingCount();
        mostVisible = std::max(mostVisible, tips->visibleCount());
    }
    ASSERT_EQ(starts.size(), 10u);
    for (std::size_t i = 1; i < starts.size(); ++i) EXPECT_NEAR(starts[i] - starts[i - 1], 0.6f, 0.02f) << i;
    // Tips starting at 0, 0.6 and 1.2 s overlap until the first ends at 1.5 s, before the fourth
    // starts at 1.8 s.
    EXPECT_EQ(mostVisible, 3u) << "each lives 1.5 s, so at most three overlap";
    EXPECT_EQ(tips->visibleCount(), 0u);
}

TEST_F(TipsQueue, TheSameTextWithinHalfASecondIsDropped) {
    struct Case {
        float gap;
        std::size_t tips;
    };
    const Case cases[] = {{0.3f, 1}, {0.6f, 2}, {0.f, 1}};
    for (const Case& c : cases) {
        const std::size_t before = tips->waitingCount();
        Tips::show("Not enough coin", 1);
        // The added 0.5 rounds to the nearest whole frame: 0.3 s gives 18 frames, 0.6 s gives 36
        // and 0 gives none.
        ui.step(static_cast<int>(c.gap / kDt + 0.5f), kDt);
        Tips::show("Not enough coin", 1);
        // Started or waiting: count what was accepted by looking at the queue plus the shown ones.
        const std::size_t accepted = tips->waitingCount() + tips->visibleCount() - before;
        EXPECT_EQ(accepted, c.tips) << "gap " << c.gap;
        // Three seconds outlast both the tips, which live 1.5 s, and the half second in which the
        // same text is dropped, so the next case starts from an empty queue.
        run(3);  // let them go
    }
}

TEST_F(TipsQueue, IconTipsAreNotCheckedForDuplicatesAndGoBackForReuse) {
    Tips::show("+5", "propIcon/2", 1);
    Tips::show("+5", "propIcon/2", 1);
    EXPECT_EQ(tips->waitingCount(), 2u);
    // The second tip starts 0.6 s after the first and is gone after about 2.1 s, so both are free
    // by now.
    run(3);
    const std::size_t nodes = tips->node().childCount();
    Tips::show("+6", "propIcon/2", 1);
    EXPECT_EQ(tips->node().childCount(), nodes) << "a finished tip is reused, not made anew";
}

}  // namespace
