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

nlohmann::json formationJson(const Formation& formation) {
    nlohmann::json cards = nlohmann::json::array();
    for (const YanCard& card : formation.cards)
        cards.push_back({{"layer", card.layer}, {"ix", card.ix}, {"iy", card.iy}});
    return {{"cards", std::move(cards)}, {"shapeNum", formation.shapeNum}};
}

nlohmann::json formationsJson(const std::vector<Formation>& formations) {
    nlohmann::json list = nlohmann::json::array();
    for (const Formation& formation : formations) list.push_back(formationJson(formation));
    return list;
}

int dropFrom(std::vector<Formation>& formations, const char* name, int pictureCount,
             const std::vector<int>& quotas) {
    std::vector<Formation> kept;
    int dropped = 0;
    for (std::size_t i = 0; i < formations.size(); ++i) {
        const std::string problem = formationProblem(formations[i], pictureCount, quotas);
        if (problem.empty()) {
            kept.push_back(std::move(formations[i]));
            continue;
        }
        ++dropped;
        engine::Log::warning(std::string("Mini-game formation ") + name + "[" + std::to_string(i) +
                             "] dropped: " + problem);
    }
    formations = std::move(kept);
    return dropped;
}

}  // namespace

bool readYanConfig(const std::string& text, YanConfig& out, std::string& error) {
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
    JsonReader reader(document, "level document", error);
    reader.readList("levelFormations1", config.levelFormations1, readFormation);
    reader.readList("levelFormations2", config.levelFormations2, readFormation);
    if (!reader.ok()) return false;
    out = std::move(config);
    return true;
}

std::string writeYanConfig(const YanConfig& config) {
    nlohmann::json document = {{"levelFormations1", formationsJson(config.levelFormations1)},
                               {"levelFormations2", formationsJson(config.levelFormations2)}};
    return document.dump(1);
}

std::string formationProblem(const Formation& formation, int pictureCount, const std::vector<int>& quotas) {
    const std::size_t count = formation.cards.size();
    if (formation.shapeNum < 1) return "shapeNum " + std::to_string(formation.shapeNum) + " is below 1";
    if (count < 3 || count % 3 != 0) return std::to_string(count) + " cards, not a positive multiple of 3";
    if (formation.shapeNum > pictureCount)
        return "shapeNum " + std::to_string(formation.shapeNum) + " exceeds the " +
               std::to_string(pictureCount) + " card pictures";
    if (static_cast<std::size_t>(formation.shapeNum) > quotas.size())
        return "shapeNum " + std::to_string(formation.shapeNum) + " exceeds the " +
               std::to_string(quotas.size()) + " picture quotas";
    bool anyQuota = false;
    for (std::int32_t b = 0; b < formation.shapeNum; ++b)
        anyQuota = anyQuota || quotas[static_cast<std::size_t>(b)] > 0;
    if (!anyQuota) return "no picture has a quota above 0";
    for (std::size_t i = 0; i < count; ++i) {
        const YanCard& card = formation.cards[i];
        if (card.ix < 0 || card.ix > YanGrid::maxIx || card.iy < 0 || card.iy > YanGrid::maxIy)
            return "card " + std::to_string(i) + " at (" + std::to_string(card.ix) + ", " +
                   std::to_string(card.iy) + ") lies outside the grid";
    }
    return {};
}

int dropUndealableFormations(YanConfig& config, int pictureCount, const std::vector<int>& quotas) {
    return dropFrom(config.levelFormations1, "levelFormations1", pictureCount, quotas) +
           dropFrom(config.levelFormations2, "levelFormations2", pictureCount, quotas);
}
