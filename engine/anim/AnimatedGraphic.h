#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Node.h"

namespace engine {

/// What the animator needs of a picture to drive its sprite and colour keyframes. A component
/// may implement it directly; otherwise the animator goes through the scene's GraphicAccess.
class AnimatedGraphic {
  public:
    virtual ~AnimatedGraphic() = default;
    virtual void setAnimatedSprite(std::string_view path) = 0;
    virtual Color animatedColor() const = 0;
    virtual void setAnimatedColor(Color color) = 0;
};

/// How the animator reaches pictures it knows nothing about. The UI layer or the app installs
/// one per scene (`AnimatorSystem::setGraphicAccess`), typically `forComponents<Image, Text>()`,
/// so the animator never includes the UI components.
struct GraphicAccess {
    std::function<bool(Node&, std::string_view)> setSprite;
    std::function<std::optional<Color>(Node&)> color;
    std::function<bool(Node&, const Color&)> setColor;

    /// Reaches the first of the component types found on the node. Sprites need
    /// `setSprite(std::string)`; colours need `color()` and `setColor(Color)`.
    template <class... C>
    static GraphicAccess forComponents() {
        GraphicAccess access;
        access.setSprite = [](Node& node, std::string_view path) {
            return (trySetSprite<C>(node, path) || ...);
        };
        access.color = [](Node& node) {
            std::optional<Color> found;
            ((found = found ? found : tryColor<C>(node)), ...);
            return found;
        };
        access.setColor = [](Node& node, const Color& c) { return (trySetColor<C>(node, c) || ...); };
        return access;
    }

  private:
    template <class C>
    static bool trySetSprite(Node& node, std::string_view path) {
        if constexpr (requires(C & c) { c.setSprite(std::string(path)); }) {
            if (C* c = node.getComponent<C>()) {
                c->setSprite(std::string(path));
                return true;
            }
        }
        return false;
    }
    template <class C>
    static std::optional<Color> tryColor(Node& node) {
        if constexpr (requires(const C& c) { Color(c.color()); }) {
            if (C* c = node.getComponent<C>()) return Color(c->color());
        }
        return std::nullopt;
    }
    template <class C>
    static bool trySetColor(Node& node, const Color& color) {
        if constexpr (requires(C & c) { c.setColor(color); }) {
            if (C* c = node.getComponent<C>()) {
                c->setColor(color);
                return true;
            }
        }
        return false;
    }
};

}  // namespace engine
