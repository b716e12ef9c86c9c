/*
 * Turns one level document into a rating table on standard output: the text is read and parsed,
 * the picture quotas are loaded from the configuration, and rateLevels deals the formations.
 * Errors and progress go to standard error, so the table can be redirected without them, and each
 * failure returns 1 before anything is dealt.
 */
#include "app/minigame/LevelRatingRun.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "config/Config.h"
#include "minigame/YanConfig.h"
#include "minigame/solver/YangRating.h"

namespace {

constexpr int kPictureCount = 16;  // the card pictures the game deals from

bool readText(const std::string& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream out;
    out << in.rdbuf();
    text = out.str();
    // Inserting an empty file sets the fail state of `out`, not of `in`, so an empty document
    // comes back as empty text and is left to readYanConfig to judge.
    return !in.bad();
}

}  // namespace

int runLevelRating(const std::string& file, int deals, std::uint64_t seed,
                   const std::filesystem::path& assetDir) {
    std::string text;
    if (!readText(file, text)) {
        std::fprintf(stderr, "orchard: cannot read the level document %s\n", file.c_str());
        return 1;
    }
    YanConfig config;
    std::string error;
    if (!readYanConfig(text, config, error)) {
        std::fprintf(stderr, "orchard: %s: %s\n", file.c_str(), error.c_str());
        return 1;
    }
    auto loaded = Config::loadAsset("config/config.json", assetDir.string());
    if (!loaded.ok()) {
        std::fprintf(stderr, "orchard: the configuration cannot be read (assets in %s)\n", assetDir.c_str());
        for (const std::string& line : loaded.errors) std::fprintf(stderr, "  %s\n", line.c_str());
        return 1;
    }
    const std::vector<int>& quotas = loaded.root->Const.sheepCardTypeNum;
    std::printf("%s: %zu level 1 and %zu level 2 formations, %d pictures, quotas from %s\n", file.c_str(),
                config.levelFormations1.size(), config.levelFormations2.size(), kPictureCount,
                (assetDir / "config/config.json").c_str());
    // Puts the heading out before the progress lines when both streams end in the same place,
    // since stdout may be buffered.
    std::fflush(stdout);
    const std::size_t total = config.levelFormations1.size() + config.levelFormations2.size();
    std::size_t done = 0;
    // `done` is raised inside the callback, so the first rated row already reads as 1 of the
    // total.
    const auto rows = rateLevels(config, kPictureCount, quotas, deals, seed, [&](const YangRatingRow& row) {
        std::fprintf(stderr, "rated level %d formation %d (%zu of %zu)\n", row.level, row.formation, ++done,
                     total);
    });
    std::fputs(formatRatingTable(rows, deals).c_str(), stdout);
    return 0;
}
