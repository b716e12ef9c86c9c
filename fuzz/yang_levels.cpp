// The mini-game's level document: any text is read or refused; what reads writes back the same,
// and every formation left after the undealable ones are dropped can be dealt.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/platform/Random.h"
#include "minigame/YanConfig.h"
#include "minigame/YangDeal.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::silenceLog();
    const std::string text(reinterpret_cast<const char*>(data), size);
    YanConfig config;
    std::string error;
    if (!readYanConfig(text, config, error)) return 0;
    const std::string written = writeYanConfig(config);
    YanConfig again;
    if (!readYanConfig(written, again, error)) fuzz::fail("a written document does not read back");
    if (writeYanConfig(again) != written) fuzz::fail("a document changed on its way through the text");

    const std::vector<int> quotas = {3, 3, 3, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1};  // the shipped quotas
    constexpr int kPictures = 16;
    dropUndealableFormations(config, kPictures, quotas);
    engine::Random random(1);
    for (const auto* level : {&config.levelFormations1, &config.levelFormations2})
        for (const Formation& formation : *level)
            if (YangDeal::deal(formation, kPictures, quotas, random).size() != formation.cards.size())
                fuzz::fail("a dealable formation dealt a different number of cards");
    return 0;
}
