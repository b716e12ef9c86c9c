/*
 * Turns frame statistics into a small JSON report and writes it to a file.
 */
#include "app/display/FrameReport.h"

#include <fstream>

#include "engine/core/FrameStats.h"

nlohmann::json frameReportJson(const engine::FrameStats& stats, const std::string& run) {
    const engine::FrameStats::Summary s = stats.summary();
    return {{"run", run},
            {"frames", stats.framesSeen()},
            {"windowFrames", s.frames},
            {"framesPerSecond", s.framesPerSecond},
            {"frameTimeMs", {{"p50", s.p50Ms}, {"p99", s.p99Ms}}}};
}

bool writeFrameReport(const engine::FrameStats& stats, const std::string& run, const std::string& file,
                      std::string& error) {
    std::ofstream out(file);
    out << frameReportJson(stats, run).dump(2) << "\n";
    // Closing flushes what is still buffered, so the single check below catches a failed open, a
    // failed write and a failed flush alike.
    out.close();
    if (!out) {
        error = "cannot write " + file;
        return false;
    }
    return true;
}
