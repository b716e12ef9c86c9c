#pragma once

/// Distances of the world map the behaviours branch on, in the scene's canvas units (portrait,
/// 1080 wide, y up). The markers themselves (roads, stops, routes) live in the scene files.
namespace WorldLayout {
/// The canvas height the island's on-screen limits were drawn for; `panelResolution` scales them.
inline constexpr float kDesignCanvasHeight = 1960;
/// The canvas height assumed before the scene has a canvas.
inline constexpr float kDefaultCanvasHeight = 1920;
/// How far an unlocked island's clouds slide out sideways: one screen width.
inline constexpr float kCloudSlideX = 1080;
/// A worker's put text shows only for a box between these screen heights (times the resolution).
inline constexpr float kPutTextLowestY = -250;
inline constexpr float kPutTextHighestY = 1500;
/// A boat this far past the top of the world has left the route even without reaching its end.
inline constexpr float kRouteEndPastWorldTop = 300;
/// Scrolling to an island puts its anchor this far below the top of the view.
inline constexpr float kScrollToIslandTop = 400;
/// Early in the tutorial the focus sits lower by this much (times the focus zoom), clear of the dialog.
inline constexpr float kTutorialFocusLift = 300;

// Pop-ups above a figure's hero slot or its own position.
inline constexpr float kFloatTextRise = 100;
inline constexpr float kAwardDialogRise = 150;
inline constexpr float kAwardTextRise = 200;
/// The sale bonus text over an island's hero: higher on the islands whose hero stands taller.
inline constexpr float kSaleBonusDialogRise = 120;
inline constexpr float kSaleBonusDialogRiseTall = 170;
inline constexpr float kSaleBonusTextRise = 150;
}  // namespace WorldLayout
