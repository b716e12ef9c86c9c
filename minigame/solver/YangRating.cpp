/*
 * Estimates how hard formations are by dealing each one repeatedly and letting a solver play it,
 * with and without props. `rateLevels` builds a `YangFormationRater` per formation, calls
 * `advance` until no deals are left and collects the shares in rows, which `meetsTarget` judges
 * and `formatRatingTable` prints. A formation that `formationProblem` objects to is not set up for
 * play, and its row carries the reason.
 */
#include "minigame/solver/YangRating.h"

#include <algorithm>
#include <cstdio>

#include "minigame/YangRun.h"

namespace {

// Limits are shares from 0 to 1, bounds included. The closing line of `formatRatingTable` spells
// them out again as text, so both have to change together.
constexpr double kWarmUpFloor = 0.95;
constexpr double kRealFloor = 0.05;
constexpr double kRealCeiling = 0.40;
constexpr double kRealHelpedFloor = 0.60;

// Gives each row its own start value, so its deals do not depend on how many rows were rated
// before. Seed 1, level 2, index 3 gives 1000003 + 15838 + 3 = 1015844; large seeds simply wrap,
// as the arithmetic is unsigned.
std::uint64_t rowSeed(std::uint64_t seed, int level, int index) {
    return seed * 1000003ULL + static_cast<std::uint64_t>(level) * 7919ULL +
           static_cast<std::uint64_t>(index);
}

// Takes the highest layer plus one, gaps included: cards on layers 0 and 3 give 4, and no cards
// give 0.
int layerCount(const Formation& formation) {
    int top = -1;
    for (const YanCard& card : formation.cards) top = std::max(top, card.layer);
    return top + 1;
}

// Pads to a fixed width so that columns line up: 0.375 becomes 37.5% with one leading blank.
std::string percent(double share) {
    char text[16];
    std::snprintf(text, sizeof text, "%5.1f%%", share * 100.0);
    return text;
}

}  // namespace

YangFormationRater::YangFormationRater(Formation formation, int pictureCount, std::vector<int> quotas,
                                       int deals, std::uint64_t seed, YangSolverBudget budget)
    : pictureCount_(pictureCount),
      quotas_(std::move(quotas)),
      deals_(std::max(deals, 0)),
      budget_(budget),
      bareRandom_(seed),
      helpedRandom_(seed ^ 0x5DEECE66DULL) {
    // Reads the member `quotas_`, because the parameter of that name has been moved from by now.
    problem_ = formationProblem(formation, pictureCount_, quotas_);
    if (!problem_.empty()) {
        deals_ = 0;
        return;
    }
    // Both levels get the same formation, so a run meets it on either one. The copy has to come
    // before the move on the next line.
    single_.levelFormations1 = {formation};
    single_.levelFormations2 = {std::move(formation)};
}

// A deal that fails to start counts as not cleared, and `advance` still adds it to `played_`. The
// search totals cover plays with and without props together.
bool YangFormationRater::playOne(bool useProps, engine::Random& random) {
    YangRun run(single_, pictureCount_, quotas_, random);
    if (!run.restart()) return false;
    YangSolver solver(useProps, random, budget_);
    const bool cleared = solver.playLevel(run);
    searches_ += solver.searches();
    exactSearches_ += solver.exactSearches();
    return cleared;
}

// One pass plays one deal of each kind, so `played_` holds for both cleared counts. Separate
// generators keep the draws of one kind from shifting those of the other.
bool YangFormationRater::advance(int count) {
    for (int i = 0; i < count && !done(); ++i) {
        if (playOne(false, bareRandom_)) ++bareCleared_;
        if (playOne(true, helpedRandom_)) ++helpedCleared_;
        ++played_;
    }
    return !done();
}

// Level 1 is judged on `bare` alone; otherwise both shares count. On level 2, `bare` 0.30 with
// `helped` 0.65 passes, while `bare` 0.50 misses for being above 0.40.
bool YangRatingRow::meetsTarget() const {
    if (!problem.empty()) return false;
    if (level == 1) return bare >= kWarmUpFloor;
    return bare >= kRealFloor && bare <= kRealCeiling && helped >= kRealHelpedFloor;
}

std::vector<YangRatingRow> rateLevels(const YanConfig& config, int pictureCount,
                                      const std::vector<int>& quotas, int deals, std::uint64_t seed,
                                      const std::function<void(const YangRatingRow&)>& onRow) {
    std::vector<YangRatingRow> rows;
    const std::vector<Formation>* levels[] = {&config.levelFormations1, &config.levelFormations2};
    for (int level = 1; level <= 2; ++level) {
        const std::vector<Formation>& formations = *levels[level - 1];
        for (std::size_t i = 0; i < formations.size(); ++i) {
            const Formation& formation = formations[i];
            YangRatingRow row;
            row.level = level;
            row.formation = static_cast<int>(i);
            row.cards = static_cast<int>(formation.cards.size());
            row.shapeNum = formation.shapeNum;
            row.layers = layerCount(formation);
            YangFormationRater rater(formation, pictureCount, quotas, deals,
                                     rowSeed(seed, level, static_cast<int>(i)));
            row.problem = rater.problem();
            // The body is empty because `advance` does the work in its condition, up to 64 deals a
            // call, and returns false once the rater is done.
            while (rater.advance(64)) {
            }
            row.bare = rater.bareRate();
            row.helped = rater.helpedRate();
            row.exact = rater.exactShare();
            // Called as soon as a row is complete, so a caller can show progress, and before the
            // move below takes the row's contents.
            if (onRow) onRow(row);
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

std::string formatRatingTable(const std::vector<YangRatingRow>& rows, int deals) {
    std::string out = "level  formation  cards  pictures  layers  no props  with props  exact  target\n";
    int met = 0;
    for (const YangRatingRow& row : rows) {
        char line[160];
        if (!row.problem.empty()) {
            std::snprintf(line, sizeof line, "%5d  %9d  %5d  %8d  %6d  not dealt: %s\n", row.level,
                          row.formation, row.cards, row.shapeNum, row.layers, row.problem.c_str());
        } else {
            std::snprintf(line, sizeof line, "%5d  %9d  %5d  %8d  %6d  %8s  %10s  %5s  %s\n", row.level,
                          row.formation, row.cards, row.shapeNum, row.layers, percent(row.bare).c_str(),
                          percent(row.helped).c_str(), percent(row.exact).c_str(),
                          row.meetsTarget() ? "ok" : "MISSED");
        }
        out += line;
        // A formation that was not dealt cannot count as met, yet it stays in the total: two met
        // and one not dealt give "2 of 3".
        if (row.meetsTarget()) ++met;
    }
    out += std::to_string(met) + " of " + std::to_string(rows.size()) + " formations meet their target (" +
           std::to_string(deals) + " deals each; level 1: at least 95% without props; level 2: 5-40% " +
           "without, at least 60% with props)\n";
    return out;
}
