#include "app/GameApp.h"

#include <cstdio>

#include "engine/core/Scene.h"

namespace {
constexpr float kFixedStep = 1.0f / 60.0f;
constexpr long kDefaultHeadlessFrames = 60;
}  // namespace

int GameApp::run() {
    if (!commandLine_.headless) {
        std::fprintf(stderr, "orchard: this build has no window yet; run it with --headless\n");
        return 1;
    }
    return runHeadless();
}

int GameApp::runHeadless() {
    engine::Scene scene;
    scene.root().setName("Canvas");
    scene.root().setSize({1080, 1920});

    long frames = kDefaultHeadlessFrames;
    if (commandLine_.frames) frames = *commandLine_.frames;
    if (commandLine_.seconds) frames = static_cast<long>(*commandLine_.seconds / kFixedStep + 0.5);
    for (long i = 0; i < frames; ++i) scene.step(kFixedStep);

    std::printf("orchard headless: %ld frames, %.2f s of game time\n", frames, scene.time());
    return 0;
}
