#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "config/ConfigTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Node.h"

/// The tutorial's speech dialog: the speaker on the left or on the right, the text typed in
/// character by character over the row's typing time, and a countdown line under it.
class Com_GuideItem : public engine::Component {
    ENGINE_COMPONENT(Com_GuideItem)
  public:
    /// The two styles; each holds "bubble/txt" and "bubble/txtTm".
    engine::WeakRef<engine::Node> left, right;

    /// Shows the row's style at its position and size and starts typing its text.
    /// `onTyped` runs once, when the whole text shows (at the end of the typing or on `finishTyping`).
    void showRow(const Config::Guide& row, const std::string& text, std::function<void()> onTyped);
    void hide();
    bool typing() const { return typing_; }
    /// Shows the whole text at once and runs the end-of-typing action.
    void finishTyping();
    void setCountdownText(const std::string& text);
    const std::string& shownText() const { return shown_; }

    /// The first `count` characters (code points) of UTF-8 `text`.
    static std::string leadingCharacters(const std::string& text, std::size_t count);
    static std::size_t characterCount(const std::string& text);

    void read(const engine::SceneReader& reader) override;

  protected:
    void update(float dt) override;

  private:
    engine::Node* style() const;
    void showCharacters(std::size_t count);

    std::string text_, shown_;
    std::size_t length_ = 0;
    float typeTime_ = 0, typed_ = 0;
    bool typing_ = false;
    bool rightStyle_ = false;
    std::function<void()> onTyped_;
};
