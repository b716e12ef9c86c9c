#pragma once

namespace engine {
class Clock;
class SettingsStore;
}  // namespace engine

/// Writes the heaviest save the configuration allows into a store, for benchmarks and pictures of
/// a busy world: every island open with every property at its top level and the stall at its top
/// star, every boat and skin bought, every boat level at its top, the player at the top level, the
/// tutorials done. Call before the boot reads the records (the session's first frame).
void writeLateGameSave(engine::SettingsStore& store, const engine::Clock& clock);
