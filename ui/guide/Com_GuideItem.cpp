/*
 * Shows one guide row in a left or right bubble and types its text out over the row's time.
 * showRow() sets the side, sizes and text and starts the typing, update() reveals more as time
 * passes, and finishTyping() ends it and runs the callback once. hide() ends it without the
 * callback. Text is cut by UTF-8 character, not by byte, so no character is shown in half.
 */
#include "ui/guide/Com_GuideItem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneReader.h"
#include "engine/ui/Text.h"
#include "ui/guide/TextWrap.h"
#include "world/WorldAccess.h"

namespace {
bool continuationByte(unsigned char c) {
    return (c & 0xC0) == 0x80;
}
}  // namespace

void Com_GuideItem::read(const engine::SceneReader& r) {
    r.nodeRef("left", left);
    r.nodeRef("right", right);
}

std::size_t Com_GuideItem::characterCount(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return !continuationByte(static_cast<unsigned char>(c)); }));
}

std::string Com_GuideItem::leadingCharacters(const std::string& text, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (continuationByte(static_cast<unsigned char>(text[i]))) continue;
        // The cut falls at the start of the next character: "aéb" is the bytes 61 C3 A9 62, so a
        // count of 2 stops at index 3 and gives "aé".
        if (seen == count) return text.substr(0, i);
        ++seen;
    }
    return text;
}

engine::Node* Com_GuideItem::style() const {
    return rightStyle_ ? right.get() : left.get();
}

void Com_GuideItem::showRow(const Config::Guide& row, const std::string& text,
                            std::function<void()> onTyped) {
    // Set first, as style() and with it the lookups below depend on it.
    rightStyle_ = row.headFace != 0;
    node().setActive(true);
    wv::show(left, !rightStyle_);
    wv::show(right, rightStyle_);
    node().setAnchoredPosition({static_cast<float>(row.pos[0]), static_cast<float>(row.pos[1])});
    if (engine::Node* s = style()) {
        if (engine::Node* bubble = s->find("bubble"))
            bubble->setSize({static_cast<float>(row.size[0]), static_cast<float>(row.size[1])});
        if (engine::Node* txt = s->find("bubble/txt"))
            txt->setSize({static_cast<float>(row.size[0]) - 60.f, static_cast<float>(row.size[1]) - 70.f});
    }
    setCountdownText("");
    text_ = text;
    // A row 400 wide gives a text box of 340; wrapping reads that width, so it must follow the
    // resizing above.
    if (engine::Node* s = style())
        if (engine::Node* txt = s->find("bubble/txt"))
            if (auto* label = txt->getComponent<engine::Text>())
                text_ = wrapText(text, label->fontSize(), txt->size().x);
    length_ = characterCount(text);
    typeTime_ = std::max(row.tmContent, 0.f);
    typed_ = 0;
    onTyped_ = std::move(onTyped);
    typing_ = true;
    showCharacters(0);
    // A row without typing time runs `onTyped` before showRow() returns and never reaches the
    // division in update().
    if (typeTime_ <= 0) finishTyping();
}

void Com_GuideItem::hide() {
    typing_ = false;
    onTyped_ = {};
    node().setActive(false);
}

void Com_GuideItem::finishTyping() {
    if (!typing_) return;
    typing_ = false;
    showCharacters(length_);
    // Moved out first, since the callback may call showRow(), which stores a new one.
    if (auto done = std::move(onTyped_)) done();
}

void Com_GuideItem::setCountdownText(const std::string& text) {
    if (engine::Node* s = style())
        if (engine::Node* tm = s->find("bubble/txtTm")) wv::setText(tm->handle(), text);
}

void Com_GuideItem::update(float dt) {
    if (!typing_) return;
    typed_ += dt;
    if (typed_ >= typeTime_) {
        finishTyping();
        return;
    }
    // With 40 characters over 2 seconds, 0.5 seconds in shows 40 * 0.5 / 2 = 10 of them.
    showCharacters(static_cast<std::size_t>(std::floor(static_cast<double>(length_) * typed_ / typeTime_)));
}

void Com_GuideItem::showCharacters(std::size_t count) {
    shown_ = leadingCharacters(text_, count);
    if (engine::Node* s = style())
        if (engine::Node* txt = s->find("bubble/txt")) wv::setText(txt->handle(), shown_);
}
