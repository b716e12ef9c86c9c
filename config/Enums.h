/*
 * Holds compile-time path prefixes to which a picture or template name is appended. They are plain
 * text with no check that a folder exists, and they carry their own trailing separator, so a name
 * follows without a slash in front.
 */
#pragma once

#include <string_view>

// Folder prefixes of the game's pictures and animation templates below the resource folder.
struct Enums {
    static constexpr std::string_view heroAniPath = "hero/ani/";
    static constexpr std::string_view heroHeadPath = "hero/head/";
    static constexpr std::string_view heroHeadNewPath = "hero/head_icon/";
    static constexpr std::string_view heroFullPath = "hero/full/";
    static constexpr std::string_view islandIconPath = "island/icon/";
    static constexpr std::string_view islandFruitIconPath = "island/fruitIcon/";
    static constexpr std::string_view buffIconPath = "buffIcon/";
    static constexpr std::string_view stallIconPath = "island/stall/";
    static constexpr std::string_view propIconPath = "propIcon/";
    static constexpr std::string_view yangPropIcon = "yangPropIcon/";
    // Lies inside propIconPath but is spelled out in full, so renaming the parent folder means
    // changing both lines.
    static constexpr std::string_view SignDay7PropIconPath = "propIcon/sign/";
    static constexpr std::string_view boatSkinIconPath = "boatSkinIcon/";
    static constexpr std::string_view boatSkinIconPath_Wharf = "boatSkinIcon/wharfPanelIcon/";
    static constexpr std::string_view adIconPath = "adIcon/";
    // Ends inside a file name, not at a folder: appending "3" gives "adIcon/buff_3".
    static constexpr std::string_view adBuffBgPath = "adIcon/buff_";
    static constexpr std::string_view islandBoatmanBox = "island/box/";
    static constexpr std::string_view islandTreeAni = "hero/ani/AniIsland/falling/";
    static constexpr std::string_view islandPutfruit = "hero/ani/AniIsland/takeoff/";
    static constexpr std::string_view shopDiamondBoxIcon = "shop/diamondBoxIcon/";
    static constexpr std::string_view heroFruitIconPath = "island/fruitBubble/";
};
