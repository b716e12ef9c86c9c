#pragma once

#include <string>

#include "engine/core/Component.h"
#include "framework/Event.h"

// Shows the current language's text of `field` in the node's Text, and again whenever the
// language changes. An empty `field` leaves the text the scene gave.
class LanguageText final : public engine::Component {
    ENGINE_COMPONENT(LanguageText)
  public:
    const std::string& field() const { return field_; }
    /// Takes effect at once when the element has started.
    void setField(std::string field);

    void read(const engine::SceneReader& reader) override;
    void describe(nlohmann::json& out) const override;

  protected:
    void start() override;
    bool wantsUpdate() const override { return false; }

  private:
    void refresh();

    std::string field_;
    bool started_ = false;
    ScopedConnection languageChanged_;
};
