#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// One card of a formation: its stacking layer and the grid cell of its top-left corner.
struct YanCard {
    std::int32_t layer = 0;
    std::int32_t ix = 0;
    std::int32_t iy = 0;
};

/// A board layout: cards in drawing order (lower layers first) and how many pictures it uses.
struct Formation {
    std::vector<YanCard> cards;
    std::int32_t shapeNum = 0;
};

/// The level document: the warm-up formations and the real ones.
struct YanConfig {
    std::vector<Formation> levelFormations1;
    std::vector<Formation> levelFormations2;

    /// A run needs a formation for each of the two levels.
    bool playable() const { return !levelFormations1.empty() && !levelFormations2.empty(); }
};

/// The board grid, in units; a card covers an 8 x 8 block of cells.
struct YanGrid {
    static constexpr std::int32_t widthUnitNum = 56;
    static constexpr std::int32_t heightUnitNum = 72;
    static constexpr std::int32_t cardSpan = 8;
    static constexpr std::int32_t maxIx = widthUnitNum - cardSpan;
    static constexpr std::int32_t maxIy = heightUnitNum - cardSpan;
};

/// Reads the document text. On failure returns false, leaves `out` untouched and sets `error` to a
/// line naming where the text went wrong ("levelFormations2[0].cards[3].ix: expected a whole number").
bool readYanConfig(const std::string& text, YanConfig& out, std::string& error);

/// The document as text, in the form `readYanConfig` reads back.
std::string writeYanConfig(const YanConfig& config);

/// Why a formation cannot be dealt with these pictures and quotas, or empty when it can.
std::string formationProblem(const Formation& formation, int pictureCount, const std::vector<int>& quotas);

/// Drops, in both levels, the formations that cannot be dealt (order kept), logging a warning that
/// names each dropped one. Returns how many were dropped.
int dropUndealableFormations(YanConfig& config, int pictureCount, const std::vector<int>& quotas);
