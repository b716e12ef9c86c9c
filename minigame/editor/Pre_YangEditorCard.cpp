/*
 * Holds one card's place in the grid and pushes its state to two child nodes, which `read` has to
 * fetch from the scene first. `setLayer` rewrites the label, while `setUp` and `setDown` flip
 * `onTop` and recolour the face.
 */
#include "minigame/editor/Pre_YangEditorCard.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/core/SceneReader.h"
#include "engine/ui/Image.h"
#include "ui/UiView.h"

namespace {

constexpr engine::Color kCovered{0.5f, 0.5f, 0.5f, 1};

void tint(engine::Node& node, engine::Color color) {
    if (auto* image = node.getComponent<engine::Image>()) image->setColor(color);
}

}  // namespace

void Pre_YangEditorCard::read(const engine::SceneReader& reader) {
    reader.nodeRef("txt", txt);
    reader.nodeRef("img", img);
}

void Pre_YangEditorCard::setIxIy(std::int32_t cellX, std::int32_t cellY) {
    ix = cellX;
    iy = cellY;
    // Ends are inclusive, so a block is eight cells wide: `ix` 8 gives `ex` 15.
    ex = ix + 7;
    ey = iy + 7;
}

void Pre_YangEditorCard::setLayer(std::int32_t value) {
    layer = value;
    ui::setText(txt, std::to_string(layer));
}

void Pre_YangEditorCard::setDown() {
    onTop = false;
    if (engine::Node* face = img.get()) tint(*face, kCovered);
}

void Pre_YangEditorCard::setUp() {
    onTop = true;
    if (engine::Node* face = img.get()) tint(*face, engine::Color::white());
}
