#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Resources;
}

// Finds the game's pictures and animation templates by their asset paths. A picture is answered
// as the sprite path to give an Image ("island/icon/3"); a missing one is logged and answered as
// the "miss" picture. A template is answered as the template path to instantiate, or none.
// Numeric arguments are written in decimal; `resId` is a hero's `heroIcon` number.
class ResLoad {
  public:
    /// Any instance serves: the loader keeps no state of its own.
    static ResLoad& get_instance();

    /// The resources the paths are checked against; nullptr returns to the game's asset folder.
    /// The app installs its own instance at boot; it must outlive every later call.
    static void useResources(engine::Resources* resources);
    /// The saved language of the user record ("zh", "en"), none while there is no user record.
    /// The data layer installs it; without it language pictures come from the English folder.
    using UserLangSource = std::function<std::optional<std::string>()>;
    static void setUserLangSource(UserLangSource source);

    std::string miss() const { return "miss"; }

    std::string loadBuffIcon(int buffId) const;
    std::string loadHeroFull(int resId) const;
    std::string loadHeroHead(int resId) const;
    /// None (and the warning) when missing: the caller then shows no head at all.
    std::optional<std::string> loadHeroHeadNew(int resId) const;
    std::string loadIslandIcon(int islandId) const;
    std::string loadIslandFruitIcon(int islandId) const;
    std::string loadHeroFruitIcon(int islandId) const;
    std::string loadIslandBoatmanBox(int islandId) const;
    /// A star of -1 is the stall not yet built.
    std::string loadStallIcon(int islandId, int stallStar) const;
    std::string loadSceneStallIcon(int islandId, int stallStar) const;
    std::string loadPropIcon(int itemId) const;
    std::string loadSignDay7PropIcon(int itemId) const;
    std::string yangloadPropIcon(int itemId) const;
    std::string loadBoatSkinIcon(int skinId) const;
    std::string loadBoatSkinIcon_Wharf(int skinId) const;
    std::string loadAdIcon(int adId) const;
    std::string loadAdBuffBg(int adId) const;
    std::string loadShopDiamondBoxIcon(int id) const;
    /// "languageImage/<lang>/<appendPath>" in the user's language, English before a user exists.
    std::string loadLanguageImg(std::string_view appendPath) const;
    /// The folder-qualified path `loadLanguageImg` looks for, before the existence check.
    static std::string languageImagePath(std::string_view appendPath);

    std::optional<std::string> loadHeroAni(int resId) const;
    std::optional<std::string> loadTreeAni(std::string_view islandId) const;
    std::optional<std::string> loadPutFruitAni(std::string_view islandId) const;

    /// The picture at `path`, or "miss" with the warning.
    std::string picture(const std::string& path) const;
    /// The template at `path`, or none with the warning.
    std::optional<std::string> templatePath(const std::string& path) const;
};
