#pragma once

/// Seconds left of each timed boost. Replaced at every start, never saved.
struct AdBuffData {
    float coinDoubleLessTm = 0;
    float growUpLessTm = 0;
    float fruitNumAddLessTm = 0;
    float boatNoCdLessTm = 0;
    float workSpeedLessTm = 0;
};
