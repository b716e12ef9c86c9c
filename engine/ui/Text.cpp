/*
 * Holds a text and its style, and works out the font size to draw it at. Edits that alter the
 * measured size go through changed, which raises the revision and, when fitting is on, sets the
 * node's width; colour, alignment and outline only raise the revision. The size scale is shared by
 * every text, so it has its own generation counter, which shownFontSize checks along with the
 * revision before reusing its remembered result.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Node.h"
#include "engine/core/SceneReader.h"
#include "engine/ui/TextMeasurer.h"

namespace engine {

void Text::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    changed();
}

void Text::setFontSize(float size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    changed();
}

void Text::setColor(Color c) {
    if (c == color_) return;
    color_ = c;
    ++revision_;
}

void Text::setAlignment(HAlign h, VAlign v) {
    align_ = h;
    valign_ = v;
    ++revision_;
}

void Text::setOutline(std::optional<Color> c) {
    outline_ = c;
    ++revision_;
}

void Text::setFitToContent(bool fit) {
    // Turning fitting off leaves the node at its last fitted width.
    fitToContent_ = fit;
    changed();
}

Vec2 Text::preferredSize() const {
    return TextMeasurer::active().measure(text_, fontSize_);
}

void Text::setSizeScale(float scale) {
    // A scale below 1 counts as 1, so this setting never shrinks text.
    const float clamped = scale > 1 ? scale : 1;
    if (clamped == sizeScale_) return;
    sizeScale_ = clamped;
    ++sizeScaleGeneration_;
}

float Text::shownFontSize() const {
    if (sizeScale_ <= 1 || text_.empty()) return fontSize_;
    const Vec2 rect = node().size();
    // The rect is compared too, because resizing the node does not raise the text's revision.
    if (shown_.revision == revision_ && shown_.scaleGeneration == sizeScaleGeneration_ &&
        shown_.rect.x == rect.x && shown_.rect.y == rect.y)
        return shown_.size;
    const Vec2 measured = preferredSize();
    // Font size 36 at scale 1.5 asks for 54. If the text measures 200 wide in a rect of 240, the
    // width limit is 36 * 240 / 200 = 43.2, and that is used unless the height allows less.
    float size = fontSize_ * sizeScale_;
    // A node that follows its text's width only bounds the height.
    if (!fitToContent_ && measured.x > 0) size = std::min(size, fontSize_ * rect.x / measured.x);
    if (measured.y > 0) size = std::min(size, fontSize_ * rect.y / measured.y);
    // A text that overflows its rect at its own font size keeps that size.
    size = std::max(size, fontSize_);
    shown_ = {revision_, sizeScaleGeneration_, rect, size};
    return size;
}

void Text::changed() {
    ++revision_;
    if (fitToContent_) node().setSize({preferredSize().x, node().size().y});
}

void Text::read(const SceneReader& reader) {
    text_ = reader.getString("text", text_);
    fontSize_ = reader.getFloat("fontSize", fontSize_);
    color_ = reader.getColor("color", color_);
    if (reader.has("align")) {
        std::string a = reader.getString("align", "center");
        if (a == "left")
            align_ = HAlign::Left;
        else if (a == "center")
            align_ = HAlign::Center;
        else if (a == "right")
            align_ = HAlign::Right;
        else
            reader.error("Text.align must be one of left, center, right");
    }
    if (reader.has("valign")) {
        std::string v = reader.getString("valign", "middle");
        if (v == "top")
            valign_ = VAlign::Top;
        else if (v == "middle")
            valign_ = VAlign::Middle;
        else if (v == "bottom")
            valign_ = VAlign::Bottom;
        else
            reader.error("Text.valign must be one of top, middle, bottom");
    }
    if (reader.has("outline")) outline_ = reader.getColor("outline", Color{0, 0, 0, 1});
    raycastTarget_ = reader.getBool("raycastTarget", raycastTarget_);
    fitToContent_ = reader.getBool("fitToContent", fitToContent_);
    // Called after the fields are loaded, so a fitted width is measured from the new text and font
    // size together.
    changed();
}

void Text::describe(nlohmann::json& out) const {
    out["text"] = text_;
}

}  // namespace engine
