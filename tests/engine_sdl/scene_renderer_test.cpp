/*
 * Renders small node trees to an offscreen canvas and checks the pixels, along with the renderer's
 * counts of what it drew or left out. A test builds its tree under the scene root, calls render,
 * then samples points given in root coordinates, which the fixture turns into canvas pixels. Where
 * two ways of drawing must agree, such as a subtree drawn as one picture or covered images left
 * out, the same scene is rendered both ways and the two results are compared.
 */
#include "engine/sdl/SceneRenderer.h"

#include <gtest/gtest.h>

#include "engine/core/DrawnAsOne.h"
#include "engine/core/RectClip.h"
#include "engine/core/Scene.h"
#include "engine/core/ScreenSpace.h"
#include "engine/resources/Resources.h"
#include "engine/sdl/FontLocator.h"
#include "engine/sdl/OffscreenCanvas.h"
#include "engine/sdl/SdlRuntime.h"
#include "engine/sdl/TextRasterizer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine::sdl {
namespace {

// Compares the three colour channels and ignores alpha. The default tolerance is about 30 steps of
// 255, enough for rounding but not for a wrong colour.
bool near(Color c, Color want, float tolerance = 0.12f) {
    return std::abs(c.r - want.r) < tolerance && std::abs(c.g - want.g) < tolerance &&
           std::abs(c.b - want.b) < tolerance;
}

/// A 108×192 canvas: a tenth of the design size, so one canvas pixel is ten design pixels.
class SceneRendering : public ::testing::Test {
  protected:
    SceneRendering() {
        scene.root().setSize(ScreenSpace::kDesignSize);
        // Without a suitable font, text stays null and the renderer is built without a rasterizer;
        // the text test then skips itself.
        if (auto face = locateUiFont()) text = std::make_unique<TextRasterizer>(*face);
        renderer = std::make_unique<SceneRenderer>(canvas.renderer(), resources, text.get());
    }

    // pos is the box's centre relative to its parent's centre, in design pixels; the sample points
    // in the tests rely on this. Without a sprite the image is a flat rectangle of the given
    // colour.
    Image& box(Node& parent, const char* name, Vec2 pos, Vec2 size, Color color) {
        Node& n = parent.createChild(name);
        n.setLocalPosition(pos);
        n.setSize(size);
        Image& image = n.addComponent<Image>();
        image.setColor(color);
        return image;
    }

    /// A pop-up's body: an opaque card with a translucent band and a red circle on it.
    Node& popup(Node& parent) {
        // In root coordinates the card spans x -350 to 350 and y -350 to 550, the band y 340 to
        // 460, and the circle reaches 200 from (0, -50). Tests choose their samples by these
        // numbers, so moving a piece means checking them again.
        Image& card = box(parent, "popup", {0, 100}, {700, 900}, {0.95f, 0.9f, 0.7f, 1});
        box(card.node(), "band", {0, 300}, {700, 120}, {0.1f, 0.3f, 0.9f, 0.5f});
        box(card.node(), "circle", {0, -150}, {400, 400}, Color::white()).setSprite("red_circle");
        return card.node();
    }

    // Row by row from the top, so the same index means the same pixel in two calls.
    std::vector<Color> pixels() {
        std::vector<Color> all;
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x) all.push_back(canvas.pixel(x, y));
        return all;
    }

    // Ten design pixels share one canvas pixel and the cast drops the fraction, so samples should
    // stay well clear of edges.
    Color at(Vec2 rootPoint) {
        const Vec2 p = screen.rootToScreen(rootPoint);
        return canvas.pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    // Members are destroyed in reverse order: the renderer goes before the rasterizer, resources
    // and canvas it was given, and the SDL runtime goes last.
    SdlRuntime runtime{{}};
    OffscreenCanvas canvas{108, 192};
    ScreenSpace screen{{108, 192}};
    Resources resources{ORCHARD_TEST_DATA_DIR "/engine_sdl"};
    Scene scene;
    std::unique_ptr<TextRasterizer> text;
    std::unique_ptr<SceneRenderer> renderer;
};

TEST_F(SceneRendering, ChildrenAndLaterSiblingsDrawOverEarlierOnes) {
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
    Image& back = box(scene.root(), "back", {0, 0}, {600, 600}, red);
    box(back.node(), "child", {100, 0}, {200, 200}, green);
    box(scene.root(), "front", {-200, 0}, {200, 200}, blue);
    renderer->render(scene, screen);
    // The first point lies in the back box alone. The second is also in its child and the third
    // also in the later sibling, so these two show which one was drawn on top.
    EXPECT_TRUE(near(at({-250, -250}), red));
    EXPECT_TRUE(near(at({100, 0}), green));
    EXPECT_TRUE(near(at({-200, 0}), blue));
    EXPECT_EQ(renderer->drawnImages(), 3);
}

TEST_F(SceneRendering, InactiveNodesAndZeroFillDrawNothing) {
    Image& hidden = box(scene.root(), "hidden", {0, 0}, {400, 400}, {1, 0, 0, 1});
    hidden.node().setActive(false);
    Image& empty = box(scene.root(), "empty", {0, 500}, {400, 400}, {0, 1, 0, 1});
    empty.setFillMethod(Image::FillMethod::Horizontal);
    empty.setFillAmount(0);
    renderer->render(scene, screen);
    // With nothing drawn there the background shows, so the letterbox colour passes, as does any
    // colour with little red in it.
    EXPECT_TRUE(near(at({0, 0}), renderer->letterbox()) || at({0, 0}).r < 0.3f);
    EXPECT_LT(at({0, 500}).g, 0.5f);
}

TEST_F(SceneRendering, RectClipCutsChildrenAtItsEdge) {
    Image& viewport = box(scene.root(), "viewport", {0, 0}, {400, 400}, {0, 0, 0, 1});
    viewport.node().addComponent<RectClip>();
    // The content reaches x 500 but its viewport ends at 200, so the sample at 350 would be yellow
    // without the clip.
    box(viewport.node(), "content", {0, 0}, {1000, 1000}, {1, 1, 0, 1});
    renderer->render(scene, screen);
    EXPECT_TRUE(near(at({0, 0}), {1, 1, 0, 1}));
    EXPECT_FALSE(near(at({350, 0}), {1, 1, 0, 1})) << "outside the viewport the content is cut";
}

TEST_F(SceneRendering, SvgSpriteAndMissPictureAreDrawn) {
    Image& circle = box(scene.root(), "circle", {0, 0}, {800, 800}, Color::white());
    circle.setSprite("red_circle");
    Image& missing = box(scene.root(), "missing", {0, 600}, {200, 200}, Color::white());
    missing.setSprite("no/such/picture");
    renderer->render(scene, screen);
    EXPECT_TRUE(near(at({0, 0}), {1, 0, 0, 1}));
    EXPECT_TRUE(near(at({0, 600}), {1, 0, 1, 1})) << "a missing picture shows the miss picture";
}

TEST_F(SceneRendering, TintAndGreyLookReachThePixels) {
    Image& dim = box(scene.root(), "dim", {-250, 0}, {400, 400}, {0.5f, 0.5f, 0.5f, 1});
    dim.setSprite("red_circle");
    Image& grey = box(scene.root(), "grey", {250, 0}, {400, 400}, Color::white());
    grey.setSprite("red_circle");
    grey.setGrey(true);
    renderer->render(scene, screen);
    // Red times 0.5 is 0.5; tinting twice would give 0.25, which is outside near's tolerance.
    EXPECT_TRUE(near(at({-250, 0}), {0.5f, 0, 0, 1})) << "a tint multiplies the picture once";
    const Color g = at({250, 0});
    EXPECT_NEAR(g.r, g.g, 0.05f) << "grey has no hue";
    EXPECT_NEAR(g.g, g.b, 0.05f);
}

TEST_F(SceneRendering, ASubtreeDrawnAsOnePictureLooksLikeItsPieces) {
    box(scene.root(), "world", {0, 0}, {1080, 1920}, {0.2f, 0.6f, 0.3f, 1});
    Node& body = popup(scene.root());
    struct Case {
        const char* name;
        float scale;
    };
    const Case cases[] = {{"at rest", 1.0f}, {"growing", 0.6f}, {"nearly open", 0.9f}};
    for (const Case& c : cases) {
        body.rect().localScale = {c.scale, c.scale, 1};
        // The component stays on the node from the second case on, so it is switched off to get
        // the separate pieces as reference.
        if (auto* whole = body.getComponent<DrawnAsOne>()) whole->setEnabled(false);
        renderer->render(scene, screen);
        const std::vector<Color> pieces = pixels();
        // The pop-up scales about its centre at (0, 100), so the sample points move with it: at
        // 0.6 the band is read at y 280 and the circle at y 10. The x of -200 still hits the card,
        // whose half width is then 210.
        const Color card = at({-200, 100 + 300 * c.scale}), circle = at({0, 100 - 150 * c.scale});

        DrawnAsOne& whole = body.getComponent<DrawnAsOne>() ? *body.getComponent<DrawnAsOne>()
                                                            : body.addComponent<DrawnAsOne>();
        // The picture is kept between renders, so without this a later case could be drawn from
        // one taken in an earlier case.
        whole.retake();
        whole.setEnabled(true);
        renderer->render(scene, screen);
        EXPECT_TRUE(near(at({-200, 100 + 300 * c.scale}), card, 0.03f))
            << c.name << ": the band over the card";
        EXPECT_TRUE(near(at({0, 100 - 150 * c.scale}), circle, 0.03f)) << c.name << ": the circle";
        EXPECT_TRUE(near(at({-500, -800}), {0.2f, 0.6f, 0.3f, 1}, 0.03f)) << c.name << ": the world round it";
        if (c.scale == 1.0f) {
            // One to one: the same picture but for rounding, edges and translucent parts included.
            const std::vector<Color> one = pixels();
            int off = 0;
            // Up to three steps of 255 per channel pass and four fail. The other scales resample
            // the picture, so they are checked at chosen points and not pixel by pixel.
            for (std::size_t i = 0; i < one.size(); ++i) off += !near(one[i], pieces[i], 3.5f / 255);
            EXPECT_EQ(off, 0) << c.name;
        }
    }
}

TEST_F(SceneRendering, ASubtreeDrawnAsOneShowsChangesOnlyWhenRetaken) {
    Node& body = popup(scene.root());
    DrawnAsOne& whole = body.addComponent<DrawnAsOne>();
    renderer->render(scene, screen);
    // A new colour alone does not renew the picture. The sample at (-300, 500) lies on the bare
    // card, clear of the band and the circle, so it shows the card's own colour.
    body.getComponent<Image>()->setColor({0.1f, 0.1f, 0.1f, 1});
    renderer->render(scene, screen);
    EXPECT_TRUE(near(at({-300, 500}), {0.95f, 0.9f, 0.7f, 1})) << "drawn from the picture taken before";
    whole.retake();
    renderer->render(scene, screen);
    EXPECT_TRUE(near(at({-300, 500}), {0.1f, 0.1f, 0.1f, 1}));
    body.getComponent<Image>()->setColor({0.9f, 0.1f, 0.1f, 1});
    whole.setEnabled(false);
    renderer->render(scene, screen);
    EXPECT_TRUE(near(at({-300, 500}), {0.9f, 0.1f, 0.1f, 1})) << "disabled, the pieces are drawn again";
}

TEST_F(SceneRendering, WhatAnOpaqueDrawCoversIsLeftOutWithTheSamePixels) {
    // The world under an open panel's card: many pictures, all wholly under it.
    for (int i = 0; i < 6; ++i)
        box(scene.root(), "tree", {-150 + 60.0f * static_cast<float>(i), 200}, {200, 200}, Color::white())
            .setSprite("red_circle");
    popup(scene.root());
    // The reference is rendered with hiding off, where nothing may be left out.
    renderer->setHidingCovered(false);
    renderer->render(scene, screen);
    const std::vector<Color> everything = pixels();
    EXPECT_EQ(renderer->leftOut(), 0);
    renderer->setHidingCovered(true);
    renderer->render(scene, screen);
    // The trees together span x -250 to 250 and y 100 to 300, inside the opaque card, so all six
    // go. The card's own children come after it and must stay.
    EXPECT_EQ(renderer->leftOut(), 6);
    const std::vector<Color> hiding = pixels();
    int off = 0;
    // Half a step of 255 is less than the smallest change an 8-bit channel can show, so this asks
    // for equal pixels.
    for (std::size_t i = 0; i < hiding.size(); ++i) off += !near(hiding[i], everything[i], 0.5f / 255);
    EXPECT_EQ(off, 0);
}

TEST_F(SceneRendering, TextInBothScriptsLeavesInk) {
    if (!text) GTEST_SKIP() << "no font covering Chinese on this machine";
    for (const char* line : {"Coins 12.5K", "金币 一万"}) {
        // A scene of its own for each line keeps the earlier label out, so the count of drawn
        // texts must be 1.
        Scene local;
        local.root().setSize(ScreenSpace::kDesignSize);
        Node& n = local.root().createChild("label");
        n.setSize({1000, 300});
        Text& t = n.addComponent<Text>();
        t.setText(line);
        t.setFontSize(200);
        t.setColor({1, 1, 1, 1});
        renderer->render(local, screen);
        int inked = 0;
        // A font size of 200 is 20 canvas pixels, so these 32 rows round the middle hold the line.
        // Bright pixels are counted because glyph shapes depend on the font found.
        for (int y = 80; y < 112; ++y)
            for (int x = 0; x < 108; ++x) inked += canvas.pixel(x, y).r > 0.6f;
        EXPECT_GT(inked, 30) << line;
        EXPECT_EQ(renderer->drawnTexts(), 1);
    }
}

}  // namespace
}  // namespace engine::sdl
