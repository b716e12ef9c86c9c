/*
 * Prices a coin offer from two table rows, rounding once, after the product: 2.5 gives 2, 3.5
 * gives 4.
 */
#include "boost/AdCoinOffer.h"

#include "config/ConfigTypes.h"
#include "data/Amounts.h"

double adCoinOfferAmount(int adId, int level) {
    const Config::AD* ad = Config::AD::get(adId);
    const Config::UserLevel* lv = Config::UserLevel::get(level);
    if (!ad || !lv) return 0;
    return Amounts::roundHalfEven(lv->coinOffline * static_cast<double>(ad->value));
}
