#pragma once

#include <string>

#include "ui/BasePanel.h"

/// The frame in which heroes, fragments, stalls and boat skins are presented; its openers fill it.
/// Closing destroys it first and then tells the world (`CongratulationGetPanelClose`).
class Pre_CongratulationGet : public BasePanel {
    ENGINE_COMPONENT(Pre_CongratulationGet)
  public:
    engine::WeakRef<engine::Node> txt, closeBtn, imgBox, heroEmeny;

    /// Opens a new congratulation panel in the panel layer.
    static Pre_CongratulationGet* create();

    void setText(const std::string& text);
    /// Shows the box picture, or hides it for an empty path.
    void setBoxImage(const std::string& sprite);
    /// Places the hero's animation in the hero slot, four times its size.
    void showHero(int heroIcon);
    engine::Node* heroSlot() const { return heroEmeny.get(); }

    void destory() override;
    void read(const engine::SceneReader& reader) override;

  protected:
    void start() override;
};
