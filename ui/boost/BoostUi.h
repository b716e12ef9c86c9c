#pragma once

namespace engine {
class ComponentRegistry;
}

/// The home screen's boosts and their offer panels.
void registerBoostUiComponents(engine::ComponentRegistry& registry);
/// Installs what the layers below reach the boosts through (the daily rollover of their counts).
void installBoostUi();
/// Back to a fresh start (tests, a new game in one process).
void resetBoostUiState();
