#pragma once

#include <string>
#include <vector>

#include "app/sim/BalanceLog.h"

/// Draws a balance run as an SVG picture: islands opened, player level and coin per hour (on a log
/// scale) in three panels over one axis of hours of play, with a title, axis labels and a legend.
/// `islandCount` is the number of islands the configuration has (the top of the islands panel).
std::string balancePlotSvg(const std::vector<BalanceLog::Sample>& samples, double hours, int islandCount);
