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

/// A formation of the document that the game leaves out, and why.
struct YanFormationProblem {
    std::string formation;  // "levelFormations2[3]"
    std::string problem;    // "10 cards, not a positive multiple of 3"
    /// The log line: "Mini-game formation levelFormations2[3] dropped: 10 cards, ...".
    std::string line() const { return "Mini-game formation " + formation + " dropped: " + problem; }
};

/// Reads what the game can use of a document: like `readYanConfig`, but a formation with a member
/// of the wrong kind is left out and named in `problems` instead of failing the whole text. Fails
/// (false, `error` set, `out` untouched) only when the text is not JSON or its two lists are not lists.
bool readYanConfigKeepingGoodFormations(const std::string& text, YanConfig& out,
                                        std::vector<YanFormationProblem>& problems, std::string& error);

/// The formations of both levels that cannot be dealt, in document order, without changing anything.
std::vector<YanFormationProblem> undealableFormations(const YanConfig& config, int pictureCount,
                                                      const std::vector<int>& quotas);

/// Reads the document text. On failure returns false, leaves `out` untouched and sets `error` to a
/// line naming where the text went wrong ("levelFormations2[0].cards[3].ix: expected a whole number").
bool readYanConfig(const std::string& text, YanConfig& out, std::string& error);

/// The document as text, in the form `readYanConfig` reads back: members in field order, indented
/// by `indent` spaces a level, or compact on one line when `indent` is negative.
std::string writeYanConfig(const YanConfig& config, int indent = 1);

/// Why a formation cannot be dealt with these pictures and quotas, or empty when it can.
std::string formationProblem(const Formation& formation, int pictureCount, const std::vector<int>& quotas);

/// Drops, in both levels, the formations that cannot be dealt (order kept), logging a warning that
/// names each dropped one. Returns how many were dropped.
int dropUndealableFormations(YanConfig& config, int pictureCount, const std::vector<int>& quotas);
