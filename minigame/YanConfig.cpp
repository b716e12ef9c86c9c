/*
 * Turns the level document into formations and back, and decides which formations can be dealt.
 * Both readers parse the text and fill a local config that is handed over only on success; one
 * rejects the whole text on a bad member, the other leaves out just the formation that holds it.
 * Reading does not judge whether a layout fits the game. That is the job of formationProblem, the
 * single test behind both the report from undealableFormations and the removal by
 * dropUndealableFormations, so the two agree when given the same pictures and quotas.
 */
#include "minigame/YanConfig.h"

#include <nlohmann/json.hpp>

#include "data/JsonReader.h"
#include "engine/platform/Log.h"

namespace {

void readCard(JsonReader& reader, YanCard& card) {
    reader.read("layer", card.layer);
    reader.read("ix", card.ix);
    reader.read("iy", card.iy);
}

void readFormation(JsonReader& reader, Formation& formation) {
    reader.readList("cards", formation.cards, readCard);
    reader.read("shapeNum", formation.shapeNum);
}

nlohmann::ordered_json formationJson(const Formation& formation) {
    nlohmann::ordered_json cards = nlohmann::ordered_json::array();
    for (const YanCard& card : formation.cards)
        cards.push_back({{"layer", card.layer}, {"ix", card.ix}, {"iy", card.iy}});
    // Each inner pair starts with a string, so nlohmann builds an object from the braces, and
    // ordered_json keeps the members in the order written here.
    return {{"cards", std::move(cards)}, {"shapeNum", formation.shapeNum}};
}

nlohmann::ordered_json formationsJson(const std::vector<Formation>& formations) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Formation& formation : formations) list.push_back(formationJson(formation));
    return list;
}

std::string slotName(const char* list, std::size_t index) {
    return std::string(list) + "[" + std::to_string(index) + "]";
}

int dropFrom(std::vector<Formation>& formations, const char* name, int pictureCount,
             const std::vector<int>& quotas) {
    std::vector<Formation> kept;
    int dropped = 0;
    for (std::size_t i = 0; i < formations.size(); ++i) {
        // An empty answer means the formation can be dealt, and it moves to the kept list in its
        // old order.
        const std::string problem = formationProblem(formations[i], pictureCount, quotas);
        if (problem.empty()) {
            kept.push_back(std::move(formations[i]));
            continue;
        }
        ++dropped;
        // The index is the formation's place in the given vector before anything is removed, so
        // one drop does not shift the names of those after it.
        engine::Log::warning(YanFormationProblem{slotName(name, i), problem}.line());
    }
    formations = std::move(kept);
    return dropped;
}

// Reads one level's list formation by formation; false when the member is there but not a list.
bool readKeeping(const nlohmann::json& document, const char* name, std::vector<Formation>& out,
                 std::vector<YanFormationProblem>& problems, std::string& error) {
    auto it = document.find(name);
    // A missing list is no error: the level stays empty, and playable() then returns false for the
    // config.
    if (it == document.end()) return true;
    if (!it->is_array()) {
        error = std::string("level document.") + name + ": expected an array";
        return false;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
        const nlohmann::json& element = (*it)[i];
        const std::string path = std::string("level document.") + slotName(name, i);
        if (!element.is_object()) {
            problems.push_back({slotName(name, i), "expected an object"});
            continue;
        }
        // Each element gets its own error text and reader, so a bad formation cannot fail the ones
        // after it.
        std::string itemError;
        Formation formation;
        JsonReader reader(element, path, itemError);
        readFormation(reader, formation);
        if (!reader.ok()) {
            // The reader names the member by its whole path; the problem names it within the formation.
            if (itemError.rfind(path + ".", 0) == 0) itemError.erase(0, path.size() + 1);
            // The text is now relative to the formation: "level
            // document.levelFormations2[3].cards[0].ix: ..." has become "cards[0].ix: ...",
            // because the slot name is stored beside it.
            problems.push_back({slotName(name, i), itemError});
            continue;
        }
        out.push_back(std::move(formation));
    }
    return true;
}

}  // namespace

bool readYanConfig(const std::string& text, YanConfig& out, std::string& error) {
    error.clear();
    // The last argument turns exceptions off; malformed text gives a discarded value instead,
    // which has to be tested before anything else is done with it.
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        error = "level document: not valid JSON (truncated or malformed)";
        return false;
    }
    if (!document.is_object()) {
        error = "level document: expected an object";
        return false;
    }
    YanConfig config;
    JsonReader reader(document, "level document", error);
    reader.readList("levelFormations1", config.levelFormations1, readFormation);
    reader.readList("levelFormations2", config.levelFormations2, readFormation);
    // The reader was given the caller's error string, so its message is already in place on
    // failure.
    if (!reader.ok()) return false;
    out = std::move(config);
    return true;
}

bool readYanConfigKeepingGoodFormations(const std::string& text, YanConfig& out,
                                        std::vector<YanFormationProblem>& problems, std::string& error) {
    error.clear();
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        error = "level document: not valid JSON (truncated or malformed)";
        return false;
    }
    if (!document.is_object()) {
        error = "level document: expected an object";
        return false;
    }
    YanConfig config;
    // Collected apart from the caller's list, so a failure in the second level's list leaves
    // problems as it was. On success the findings are added after what it already holds.
    std::vector<YanFormationProblem> found;
    if (!readKeeping(document, "levelFormations1", config.levelFormations1, found, error) ||
        !readKeeping(document, "levelFormations2", config.levelFormations2, found, error))
        return false;
    out = std::move(config);
    problems.insert(problems.end(), found.begin(), found.end());
    return true;
}

std::vector<YanFormationProblem> undealableFormations(const YanConfig& config, int pictureCount,
                                                      const std::vector<int>& quotas) {
    std::vector<YanFormationProblem> problems;
    // Pointers avoid copying the lists, and the order here puts level 1 problems before level 2
    // ones.
    const std::pair<const char*, const std::vector<Formation>*> levels[] = {
        {"levelFormations1", &config.levelFormations1}, {"levelFormations2", &config.levelFormations2}};
    for (const auto& [name, formations] : levels)
        for (std::size_t i = 0; i < formations->size(); ++i) {
            std::string problem = formationProblem((*formations)[i], pictureCount, quotas);
            if (!problem.empty()) problems.push_back({slotName(name, i), std::move(problem)});
        }
    return problems;
}

std::string writeYanConfig(const YanConfig& config, int indent) {
    nlohmann::ordered_json document = {{"levelFormations1", formationsJson(config.levelFormations1)},
                                       {"levelFormations2", formationsJson(config.levelFormations2)}};
    return document.dump(indent);
}

// Returns the first problem found. The order matters: shapeNum is known to be at least 1 before it
// is cast to an unsigned type, and no larger than the quota list before the quotas are indexed.
std::string formationProblem(const Formation& formation, int pictureCount, const std::vector<int>& quotas) {
    const std::size_t count = formation.cards.size();
    if (formation.shapeNum < 1) return "shapeNum " + std::to_string(formation.shapeNum) + " is below 1";
    // The lower bound is needed for an empty formation, since 0 % 3 is 0 and would pass the second
    // test.
    if (count < 3 || count % 3 != 0) return std::to_string(count) + " cards, not a positive multiple of 3";
    if (formation.shapeNum > pictureCount)
        return "shapeNum " + std::to_string(formation.shapeNum) + " exceeds the " +
               std::to_string(pictureCount) + " card pictures";
    if (static_cast<std::size_t>(formation.shapeNum) > quotas.size())
        return "shapeNum " + std::to_string(formation.shapeNum) + " exceeds the " +
               std::to_string(quotas.size()) + " picture quotas";
    bool anyQuota = false;
    // Only the first shapeNum quotas count: with quotas {0, 0, 2}, shapeNum 2 is refused and
    // shapeNum 3 passes this test.
    for (std::int32_t b = 0; b < formation.shapeNum; ++b)
        anyQuota = anyQuota || quotas[static_cast<std::size_t>(b)] > 0;
    if (!anyQuota) return "no picture has a quota above 0";
    for (std::size_t i = 0; i < count; ++i) {
        const YanCard& card = formation.cards[i];
        // The limits are for the top-left cell and are inclusive: ix may be 0 to 48 and iy 0 to
        // 64. A card at ix 48 covers cells 48 to 55, the last column of the 56.
        if (card.ix < 0 || card.ix > YanGrid::maxIx || card.iy < 0 || card.iy > YanGrid::maxIy)
            return "card " + std::to_string(i) + " at (" + std::to_string(card.ix) + ", " +
                   std::to_string(card.iy) + ") lies outside the grid";
    }
    return {};
}

int dropUndealableFormations(YanConfig& config, int pictureCount, const std::vector<int>& quotas) {
    // Each call changes only its own list, so the total does not depend on which of the two runs
    // first.
    return dropFrom(config.levelFormations1, "levelFormations1", pictureCount, quotas) +
           dropFrom(config.levelFormations2, "levelFormations2", pictureCount, quotas);
}
