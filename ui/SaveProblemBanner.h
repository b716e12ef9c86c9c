#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/platform/SettingsStore.h"

/// A strip across the top of the home screen, shown for as long as progress cannot be saved and
/// saying why (a full disk, a save that cannot be written). The game keeps playing from memory and
/// the store keeps trying; the strip goes once a write succeeds again.
class SaveProblemBanner : public engine::Component {
    ENGINE_COMPONENT(SaveProblemBanner)
  public:
    static constexpr float kCheckSeconds = 0.5f;
    static constexpr float kHeight = 96;
    static constexpr float kBelowTop = 150;  // under the counters along the top edge

    /// Makes the banner, hidden, as the last (topmost) child of `parent`.
    static SaveProblemBanner& attach(engine::Node& parent);
    /// The banner's words for `problem` in the interface language `lang` ("zh" or anything else).
    static std::string message(const engine::WriteProblem& problem, std::string_view lang);

    bool showing() const;
    const std::string& shownText() const { return shown_; }

    void update(float dt) override;

  private:
    void refresh();

    engine::WeakRef<engine::Node> strip_;
    float sinceCheck_ = kCheckSeconds;  // the first frame checks at once
    std::string shown_;
};
