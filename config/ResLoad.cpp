/*
 * Builds asset paths from a prefix and an id and checks that the asset exists before answering.
 * Most picture loaders end in picture(), which swaps a missing file for the miss sprite; template
 * loaders end in templatePath(), which answers none. The resources pointer and the language source
 * are shared by the whole program and set through static methods, so a change affects every later
 * lookup.
 */
#include "config/ResLoad.h"

#include "config/Enums.h"
#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"

namespace {

// Not owned. Null makes resources() use its fallback.
engine::Resources* installedResources = nullptr;

engine::Resources& resources() {
    // Built on the first call, even when another object is installed by then, and kept until the
    // program ends.
    static engine::Resources fallback;
    return installedResources ? *installedResources : fallback;
}

ResLoad::UserLangSource& userLangSource() {
    // Being local to the function, it is constructed on first use, so it can be set during the
    // start-up of other statics.
    static ResLoad::UserLangSource source;
    return source;
}

std::string join(std::string_view prefix, int number) {
    // No separator is added, so the prefix must bring its own slash: "island/icon/" and 3 give
    // "island/icon/3".
    return std::string(prefix) + std::to_string(number);
}

void warnMissing(const std::string& path) {
    engine::Log::warning("缺少编号资源: " + path);
}

}  // namespace

ResLoad& ResLoad::get_instance() {
    static ResLoad instance;
    return instance;
}

void ResLoad::useResources(engine::Resources* r) {
    installedResources = r;
}

void ResLoad::setUserLangSource(UserLangSource source) {
    userLangSource() = std::move(source);
}

std::string ResLoad::picture(const std::string& path) const {
    if (resources().hasPicture(path)) return path;
    warnMissing(path);
    // The substitute is returned without an existence check of its own.
    return miss();
}

std::optional<std::string> ResLoad::templatePath(const std::string& path) const {
    if (resources().hasJson(path)) return path;
    warnMissing(path);
    return std::nullopt;
}

std::string ResLoad::loadBuffIcon(int buffId) const {
    return picture(join(Enums::buffIconPath, buffId));
}
std::string ResLoad::loadHeroFull(int resId) const {
    return picture(join(Enums::heroFullPath, resId));
}
std::string ResLoad::loadHeroHead(int resId) const {
    return picture(join(Enums::heroHeadPath, resId));
}

std::optional<std::string> ResLoad::loadHeroHeadNew(int resId) const {
    std::string path = join(Enums::heroHeadNewPath, resId);
    // Checked here rather than through picture(), whose answer is a path in both cases and would
    // hide that the head is missing.
    if (resources().hasPicture(path)) return path;
    warnMissing(path);
    return std::nullopt;
}

std::string ResLoad::loadIslandIcon(int islandId) const {
    return picture(join(Enums::islandIconPath, islandId));
}
std::string ResLoad::loadIslandFruitIcon(int islandId) const {
    return picture(join(Enums::islandFruitIconPath, islandId));
}
std::string ResLoad::loadHeroFruitIcon(int islandId) const {
    return picture(join(Enums::heroFruitIconPath, islandId));
}
std::string ResLoad::loadIslandBoatmanBox(int islandId) const {
    return picture(join(Enums::islandBoatmanBox, islandId));
}

std::string ResLoad::loadStallIcon(int islandId, int stallStar) const {
    // Only -1 selects the picture without a star in its path: island 3 ends in "none/3", while
    // star 2 on the same island ends in "icon/3/2".
    if (stallStar == -1)
        return picture(std::string(Enums::stallIconPath) + "none/" + std::to_string(islandId));
    return picture(std::string(Enums::stallIconPath) + "icon/" + std::to_string(islandId) + "/" +
                   std::to_string(stallStar));
}

std::string ResLoad::loadSceneStallIcon(int islandId, int stallStar) const {
    return picture(std::string(Enums::stallIconPath) + "buliding/" + std::to_string(islandId) + "/" +
                   std::to_string(stallStar));
}

std::string ResLoad::loadPropIcon(int itemId) const {
    return picture(join(Enums::propIconPath, itemId));
}
std::string ResLoad::loadSignDay7PropIcon(int itemId) const {
    return picture(join(Enums::SignDay7PropIconPath, itemId));
}
std::string ResLoad::yangloadPropIcon(int itemId) const {
    return picture(join(Enums::yangPropIcon, itemId));
}
std::string ResLoad::loadBoatSkinIcon(int skinId) const {
    return picture(join(Enums::boatSkinIconPath, skinId));
}
std::string ResLoad::loadBoatSkinIcon_Wharf(int skinId) const {
    return picture(join(Enums::boatSkinIconPath_Wharf, skinId));
}
std::string ResLoad::loadAdIcon(int adId) const {
    return picture(join(Enums::adIconPath, adId));
}
std::string ResLoad::loadAdBuffBg(int adId) const {
    return picture(join(Enums::adBuffBgPath, adId));
}
std::string ResLoad::loadShopDiamondBoxIcon(int id) const {
    return picture(join(Enums::shopDiamondBoxIcon, id));
}

std::string ResLoad::languageImagePath(std::string_view appendPath) {
    std::optional<std::string> lang;
    // Calling an empty std::function throws, so the source is tested before it is called.
    if (userLangSource()) lang = userLangSource()();
    // A code needs at least two characters to be used: none, "" and "z" all become "en", while
    // "zh" is kept. It is not compared with a list of languages, so an unknown code shows up only
    // as a missing picture in loadLanguageImg.
    const std::string folder = lang && lang->size() > 1 ? *lang : std::string("en");
    return "languageImage/" + folder + "/" + std::string(appendPath);
}

std::string ResLoad::loadLanguageImg(std::string_view appendPath) const {
    return picture(languageImagePath(appendPath));
}

std::optional<std::string> ResLoad::loadHeroAni(int resId) const {
    return templatePath(join(Enums::heroAniPath, resId));
}
std::optional<std::string> ResLoad::loadTreeAni(std::string_view islandId) const {
    // The id is text here and is appended unchanged, without the number formatting of join().
    return templatePath(std::string(Enums::islandTreeAni) + std::string(islandId));
}
std::optional<std::string> ResLoad::loadPutFruitAni(std::string_view islandId) const {
    return templatePath(std::string(Enums::islandPutfruit) + std::string(islandId));
}
