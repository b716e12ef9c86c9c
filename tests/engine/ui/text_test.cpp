/*
 * Checks how text is measured and how Text uses the result to resize its node or to choose the
 * font size it shows. The expected numbers come from the estimating measurer: 0.55 of the font
 * size for a narrow character, the full size for a Chinese one and 1.2 times the size for a line.
 * The installed measurer and the size scale are shared by all Text objects, so tests that change
 * them must put them back.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMeasurer.h"

using namespace engine;

TEST(EstimatedTextMeasurer, LatinNarrowCjkFullWidthLinesStack) {
    EstimatedTextMeasurer m;
    struct Case {
        const char* text;
        float width;
        float height;
    };
    // At size 10, "abcd" is 4 × 5.5 = 22 and "Lv升" is 11 + 10 = 21. With two lines the wider one
    // sets the width and the heights add up to 24.
    for (const Case& c :
         {Case{"", 0, 12}, Case{"abcd", 22, 12}, Case{"升级", 20, 12}, Case{"Lv升", 21, 12},
          Case{"ab\nabcd", 22, 24}, Case{"\xE5\x8D", 11, 12}})  // a cut-off sequence counts as one
        EXPECT_EQ(m.measure(c.text, 10), (Vec2{c.width, c.height})) << c.text;
}

TEST(Text, FitToContentResizesWidthOnEveryChange) {
    Scene scene;
    Node& n = scene.root().createChild("label");
    n.setSize({500, 60});
    auto& text = n.addComponent<Text>();
    text.setFontSize(20);
    text.setText("coin");
    EXPECT_EQ(n.size(), (Vec2{500, 60}));  // not fitting yet
    text.setFitToContent(true);
    // 4 narrow characters × 0.55 × 20 = 44. The height set by hand stays at 60, since fitting
    // changes the width alone.
    EXPECT_FLOAT_EQ(n.size().x, 44);
    EXPECT_FLOAT_EQ(n.size().y, 60);
    text.setText("金币");
    EXPECT_FLOAT_EQ(n.size().x, 40);
    text.setFontSize(30);
    EXPECT_FLOAT_EQ(n.size().x, 60);
}

namespace {
// Ignores the font size and gives 100 per byte, a width the estimate would not produce, so the
// test can tell which measurer was asked.
struct FixedMeasurer : TextMeasurer {
    Vec2 measure(std::string_view text, float) const override {
        return {static_cast<float>(text.size()) * 100, 1};
    }
};
}  // namespace

TEST(Text, UsesTheInstalledMeasurer) {
    auto previous = TextMeasurer::install(std::make_shared<FixedMeasurer>());
    Scene scene;
    Node& n = scene.root().createChild("label");
    auto& text = n.addComponent<Text>();
    text.setFitToContent(true);
    text.setText("abc");
    EXPECT_FLOAT_EQ(n.size().x, 300);
    // Without this, later tests would go on measuring with the fixed widths.
    TextMeasurer::install(previous);
    // The new text forces a fresh measurement. The 36 below is the font size a Text has when none
    // was set.
    text.setText("abcd");
    EXPECT_FLOAT_EQ(n.size().x, 4 * 36 * EstimatedTextMeasurer::kNarrowAdvance);
}

TEST(Text, FitKeepsStretchedAnchorsConsistent) {
    Scene scene;
    scene.root().setSize({1000, 100});
    Node& n = scene.root().createChild("label");
    n.rect().anchorMin = {0, 0.5f};
    n.rect().anchorMax = {1, 0.5f};
    n.rect().sizeDelta = {0, 50};
    auto& text = n.addComponent<Text>();
    text.setFontSize(10);
    text.setFitToContent(true);
    text.setText("ab");
    EXPECT_FLOAT_EQ(n.size().x, 11);
    // With anchors at both sides, width is the parent's width plus sizeDelta. A width of 11 in a
    // parent of 1000 therefore needs −989.
    EXPECT_FLOAT_EQ(n.rect().sizeDelta.x, 11 - 1000);
}

TEST(Text, LargeSizeGrowsTextsOnlyAsFarAsTheirRectAllows) {
    struct Case {
        const char* name;
        Vec2 rect;
        bool fit;
        float shown;  // font 20 at scale 1.2 (24 wanted); "abcd" measures 44 x 24 at 20
    };
    // The wanted size is 24, limited by the rect in proportion to the measured 44 × 24. A width of
    // 48 allows 20 × 48 / 44, about 21.8, and a height of 26 allows 20 × 26 / 24, about 21.7. A
    // rect already too small does not shrink the text below 20, and with fitting on, the width is
    // no limit.
    const Case cases[] = {
        {"room to grow", {500, 60}, false, 24},
        {"width bounds it", {48, 60}, false, 20 * 48 / 44.f},
        {"already too wide: stays", {40, 60}, false, 20},
        {"height bounds it", {500, 26}, false, 20 * 26 / 24.f},
        {"fit to content: height only", {10, 60}, true, 24},
    };
    Text::setSizeScale(1.2f);
    for (const Case& c : cases) {
        Scene scene;
        Node& n = scene.root().createChild("label");
        n.setSize(c.rect);
        auto& text = n.addComponent<Text>();
        text.setFontSize(20);
        text.setText("abcd");
        text.setFitToContent(c.fit);
        EXPECT_FLOAT_EQ(text.shownFontSize(), c.shown) << c.name;
        EXPECT_FLOAT_EQ(text.fontSize(), 20) << c.name << ": the font size itself is left alone";
    }
    // The scale outlives the test, so it is reset here. The checks above are EXPECT, which carry
    // on after a failure, so this line is still reached.
    Text::setSizeScale(1);
}

TEST(Text, TheShownSizeFollowsScaleTextAndRectChanges) {
    Scene scene;
    Node& n = scene.root().createChild("label");
    n.setSize({500, 60});
    auto& text = n.addComponent<Text>();
    text.setFontSize(20);
    text.setText("abcd");
    EXPECT_FLOAT_EQ(text.shownFontSize(), 20);
    Text::setSizeScale(1.2f);
    EXPECT_FLOAT_EQ(text.shownFontSize(), 24);
    // Only the node changes here, not the Text, yet the shown size has to follow.
    n.setSize({48, 60});
    EXPECT_FLOAT_EQ(text.shownFontSize(), 20 * 48 / 44.f);
    text.setText("ab");  // 22 wide: room again
    EXPECT_FLOAT_EQ(text.shownFontSize(), 24);
    // Being raised to 1, this also leaves the shared scale at its normal value for later tests.
    Text::setSizeScale(0.5f);  // below normal is normal
    EXPECT_FLOAT_EQ(Text::sizeScale(), 1);
    EXPECT_FLOAT_EQ(text.shownFontSize(), 20);
}
