#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "config/ConfigTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "framework/Events.h"
#include "ui/PanelOutcome.h"
#include "ui/UiView.h"

class BasePanel;

/// Small display and wiring helpers shared by the island, fleet and hero panels. Each does nothing
/// on a missing node, so a template without an element still runs.
namespace panel_ui {
using NodeRef = engine::WeakRef<engine::Node>;

using ui::onClick;
using ui::setGrey;
using ui::setSprite;
using ui::show;
using ui::sound;
/// Sets the text and, when it is wider than its node, lowers the font size (never below 60 % of
/// the template's) so that it fits: a price or a label never spills out of its button.
void setText(const NodeRef& node, std::string_view text);
/// The fill amount, kept within 0..1.
void setFill(const NodeRef& node, float amount);
/// The child at `path` of `node`, as a reference.
NodeRef child(const NodeRef& node, std::string_view path);

/// A cost button (children "coin", "diamond", "num"): the coin form when the costs hold coin, else
/// the diamond form, else the first entry's icon; "x" + the short amount. The amounts are those
/// the button's action pays.
void showCosts(const NodeRef& button, const std::vector<Config::IdNum_Double>& costs);
void showCost(const NodeRef& button, const Config::IdNum_Double& cost);

void tip(const std::string& text);
/// Shows what a button's outcome asks for: its tip, or the diamond or coin shortfall panel (the
/// coin panel runs `afterCovered` once the rules' completion applied the change).
void answer(const PanelOutcome& outcome, std::function<void()> afterCovered = nullptr);
/// A rewarded advert for `placement`; `onComplete` runs once when it was watched.
void advert(const std::string& placement, std::function<void()> onComplete);

/// Shows a panel again after a panel it opened is gone: active, subscribed, redrawn.
void showAgain(BasePanel& panel);

/// A new node from the template at `path` under `parent`; none (and a logged error) on failure.
NodeRef instantiate(std::string_view path, engine::Node& parent);
}  // namespace panel_ui

/// A fixed label in the current language: its text is the language text of `key`, set when it
/// awakes and again whenever the language changes.
class ComLangText : public engine::Component {
    ENGINE_COMPONENT(ComLangText)
  public:
    std::string key;
    void refresh();
    void read(const engine::SceneReader& reader) override;

  protected:
    void awake() override;
    bool wantsUpdate() const override { return false; }

  private:
    ScopedConnection languageChanged_;
};
