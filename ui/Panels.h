#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/input/PointerHandlers.h"

class BasePanel;

/// Opens pop-up panels by their template name ("Pre_Task" is templates/ui/Pre_Task). The panel's
/// root node keeps the template name, so scripts and tests find it as `**/Pre_Task`.
class Panels {
  public:
    static std::string templatePath(std::string_view name) { return "templates/ui/" + std::string(name); }

    /// Makes the panel from its template under the panel layer and opens it. A panel of that name
    /// that is open and not leaving is returned as it is (a double tap opens once). Null when
    /// there is no panel layer or the template cannot be made (logged).
    static BasePanel* open(std::string_view name);
    /// A panel whose opening needs more than its template (a `create()` of its own): `open(name)`
    /// calls the opener instead, after the double-tap check. Replaces an earlier one.
    using Opener = std::function<BasePanel*()>;
    static void setOpener(std::string_view name, Opener opener);
    static void clearOpeners();
    /// The open panel of that name that is not on its way out, or null.
    static BasePanel* find(std::string_view name);
    template <class T>
    static T* openAs(std::string_view name) {
        return dynamic_cast<T*>(open(name));
    }
    static engine::Node* layer();
    /// Whether a template is shipped (the session installs it); a missing one opens nothing, quietly.
    static inline std::function<bool(std::string_view path)> templateExists;
};

/// Catches the pointer over its node's rect without drawing anything.
class Com_PointerCatcher : public engine::Component, public engine::RaycastTarget {
    ENGINE_COMPONENT(Com_PointerCatcher)
  public:
    bool isRaycastTarget() const override { return true; }

  protected:
    bool wantsUpdate() const override { return false; }
};

/// On the panel layer node: while any panel (or other pop-up) is shown in the layer, a
/// transparent full-screen catcher below them takes every tap and drag, so the world under an
/// open panel neither scrolls nor reacts.
class Com_PanelLayer : public engine::Component {
    ENGINE_COMPONENT(Com_PanelLayer)
  public:
    static constexpr const char* kCatcherName = "inputCatcher";
    bool blocking() const;

  protected:
    void awake() override;
    void update(float dt) override;

  private:
    engine::WeakRef<engine::Node> catcher_;
};
