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
    EXPECT_FLOAT_EQ(n.size().x, 44);
    EXPECT_FLOAT_EQ(n.size().y, 60);
    text.setText("金币");
    EXPECT_FLOAT_EQ(n.size().x, 40);
    text.setFontSize(30);
    EXPECT_FLOAT_EQ(n.size().x, 60);
}

namespace {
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
    TextMeasurer::install(previous);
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
    EXPECT_FLOAT_EQ(n.rect().sizeDelta.x, 11 - 1000);
}
