#pragma once

/// Coin of the two coin offers (rows 7 and 8 of the AD table): the level's offline coin
/// (`Config.UserLevel.coinOffline`) times the row's `value`, to the nearest whole coin with halves
/// to even. 0 for an unknown row or level.
double adCoinOfferAmount(int adId, int level);
