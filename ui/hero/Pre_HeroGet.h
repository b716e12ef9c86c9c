#pragma once

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "ui/BasePanel.h"

/// One way of getting hero shards: its text and a button leading there.
class Pre_heroWayItem : public engine::Component {
    ENGINE_COMPONENT(Pre_heroWayItem)
  public:
    std::string getWay;
    engine::WeakRef<engine::Node> txtDesc, btnWay;

    void setData(const std::string& descKey, const std::string& way);
    void read(const engine::SceneReader& reader) override;

  protected:
    void awake() override;
    bool wantsUpdate() const override { return false; }
};

/// The ways of getting hero shards, one row per configured way.
class Pre_HeroGet : public BasePanel {
    ENGINE_COMPONENT(Pre_HeroGet)
  public:
    static inline engine::WeakRef<Pre_HeroGet> instance;
    static constexpr float kRowHeight = 140;

    std::string itemTemplate;
    engine::WeakRef<engine::Node> txtTitle, btnClose, content;

    void open() override;
    void close() override;
    void updateShow() override;
    void read(const engine::SceneReader& reader) override;

  protected:
    void awake() override;

  private:
    std::vector<engine::WeakRef<Pre_heroWayItem>> rows_;
};

/// The frame of the ten-hero box result; the shop fills its container.
class Pre_DiamondHeroBoxGet : public BasePanel {
    ENGINE_COMPONENT(Pre_DiamondHeroBoxGet)
  public:
    static inline engine::WeakRef<Pre_DiamondHeroBoxGet> instance;

    engine::WeakRef<engine::Node> btnClose, content;

    void open() override;
    void close() override;
    void read(const engine::SceneReader& reader) override;

  protected:
    void awake() override;
};
