#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class FrameStats;
}

/// The frame statistics of a drawn run as the report file carries them: frames per second and
/// the frame time's 50th and 99th percentile over the recent window, plus every frame counted.
nlohmann::json frameReportJson(const engine::FrameStats& stats, const std::string& run);

/// Writes `frameReportJson` to `file`; false with `error` set when the file cannot be written.
bool writeFrameReport(const engine::FrameStats& stats, const std::string& run, const std::string& file,
                      std::string& error);
