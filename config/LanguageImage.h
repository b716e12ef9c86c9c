#pragma once

#include <string>

#include "engine/core/Component.h"
#include "framework/Event.h"

// Shows the language picture of `path` ("languageImage/<lang>/<path>") in the node's Image, and
// again whenever the language changes. An empty `path` leaves the picture the scene gave.
class LanguageImage final : public engine::Component {
    ENGINE_COMPONENT(LanguageImage)
  public:
    const std::string& path() const { return path_; }
    void setPath(std::string path);

    void read(const engine::SceneReader& reader) override;
    void describe(nlohmann::json& out) const override;

  protected:
    void start() override;
    bool wantsUpdate() const override { return false; }

  private:
    void refresh();

    std::string path_;
    bool started_ = false;
    ScopedConnection languageChanged_;
};
