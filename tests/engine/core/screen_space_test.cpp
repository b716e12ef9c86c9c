#include <gtest/gtest.h>

#include "engine/core/ScreenSpace.h"

using namespace engine;

TEST(ScreenSpace, FitsTheCanvasWithLetterboxAndMapsBothWays) {
    struct Case {
        Vec2 screen;
        float scale;
        Vec2 offset;
    };
    for (const Case& c : {Case{{540, 960}, 0.5f, {0, 0}},      // exact 9:16
                          Case{{1000, 960}, 0.5f, {230, 0}},   // wide window: bars left and right
                          Case{{540, 1200}, 0.5f, {0, 120}}})  // tall window: bars top and bottom
    {
        ScreenSpace s(c.screen);
        EXPECT_FLOAT_EQ(s.scale(), c.scale);
        EXPECT_EQ(s.offset(), c.offset);
        // The canvas's top-left pixel is the root's top-left corner, y up.
        EXPECT_EQ(s.screenToRoot(c.offset), (Vec2{-540, 960}));
        Vec2 centre = c.screen * 0.5f;
        EXPECT_EQ(s.screenToRoot(centre), (Vec2{0, 0}));
        Vec2 p{123, -456};
        Vec2 back = s.screenToRoot(s.rootToScreen(p));
        EXPECT_NEAR(back.x, p.x, 1e-3);
        EXPECT_NEAR(back.y, p.y, 1e-3);
    }
}
