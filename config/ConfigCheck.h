#pragma once

#include <string>
#include <vector>

#include "config/Config.h"

// Checks that a loaded document holds every row the game will reach: a player level row for
// each level up to the last, each island property level from 1 to its maximum, each boat
// property level, each hero level with its buffs, each listed skin buff, the stall star
// factors of each island, the first skin and the seven sign-in days. A gap would otherwise
// surface as a missing row in the middle of play.
class ConfigCheck {
  public:
    /// One message per missing row, each starting with "`documentName`: $.<Table>: ".
    static std::vector<std::string> missingRows(const Config::ConfigRoot& root,
                                                const std::string& documentName);
};
