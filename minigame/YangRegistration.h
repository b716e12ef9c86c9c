#pragma once

namespace engine {
class ComponentRegistry;
}

/// Makes the mini-game's behaviours known to the scene loader.
void registerMinigameComponents(engine::ComponentRegistry& registry);
/// Installs the home screen's mini-game entrance. The app installs `YangHooks` beside it.
void installMinigame();
/// Opens the mini-game as the home screen's entrance does: a document without a formation to
/// deal for one of the levels is refused with a tip instead.
void openMiniGameFromHome();
/// Back to a fresh start of the mini-game's statics (tests, a new game in one process).
void resetMinigameState();
