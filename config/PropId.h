#pragma once

/// The prop ids that are not rows of the `Prop` table; every other id is one, and its row's
/// type (fragment, hero, activity, skin) says what it is.
namespace PropId {
inline constexpr int kCoin = 1;
inline constexpr int kDiamond = 2;
}  // namespace PropId
