#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

namespace {

bool parseLong(const std::string& text, long& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

bool parseDouble(const std::string& text, double& out) {
    try {
        std::size_t used = 0;
        out = std::stod(text, &used);
        return used == text.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

}  // namespace

const char* CommandLine::usage() {
    return "usage: orchard [--headless] [--frames N] [--seconds S] [--script FILE] [--data-dir DIR]\n"
           "               [--simulate SECONDS | --balance HOURS [--csv FILE]] [--report-json FILE]\n"
           "               [--steps-per-second N] [--screenshot FILE.png]\n"
           "               [--skip-tutorial] [--late-game] [--assets DIR] [--seed N]";
}

std::optional<CommandLine> CommandLine::parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    using Setter = std::function<bool(const std::string&)>;
    const std::map<std::string, Setter> valued = {
        {"--frames",
         [&](const std::string& v) {
             long n = 0;
             if (!parseLong(v, n) || n < 0) return false;
             cl.frames = n;
             return true;
         }},
        {"--seconds",
         [&](const std::string& v) {
             double s = 0;
             if (!parseDouble(v, s) || s < 0) return false;
             cl.seconds = s;
             return true;
         }},
        {"--simulate",
         [&](const std::string& v) {
             double s = 0;
             if (!parseDouble(v, s) || s < 0) return false;
             cl.simulate = s;
             return true;
         }},
        {"--balance",
         [&](const std::string& v) {
             double h = 0;
             if (!parseDouble(v, h) || h <= 0) return false;
             cl.balanceHours = h;
             return true;
         }},
        {"--steps-per-second",
         [&](const std::string& v) {
             long n = 0;
             if (!parseLong(v, n) || n < 1 || n > 1000) return false;
             cl.stepsPerSecond = n;
             return true;
         }},
        {"--csv", [&](const std::string& v) { return !v.empty() && (cl.csv = v, true); }},
        {"--seed",
         [&](const std::string& v) {
             long n = 0;
             if (!parseLong(v, n) || n < 0) return false;
             cl.seed = static_cast<unsigned long long>(n);
             return true;
         }},
        {"--script", [&](const std::string& v) { return !v.empty() && (cl.script = v, true); }},
        {"--data-dir", [&](const std::string& v) { return !v.empty() && (cl.dataDir = v, true); }},
        {"--report-json", [&](const std::string& v) { return !v.empty() && (cl.reportJson = v, true); }},
        {"--screenshot", [&](const std::string& v) { return !v.empty() && (cl.screenshot = v, true); }},
        {"--assets", [&](const std::string& v) { return !v.empty() && (cl.assetDir = v, true); }},
    };

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--headless") {
            cl.headless = true;
        } else if (arg == "--late-game") {
            cl.lateGame = true;
        } else if (arg == "--skip-tutorial") {
            cl.skipTutorial = true;
        } else if (arg == "--help" || arg == "-h") {
            cl.help = true;
        } else if (auto it = valued.find(arg); it != valued.end()) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return std::nullopt;
            }
            const std::string& value = args[++i];
            if (!it->second(value)) {
                error = "bad value for " + arg + ": '" + value + "'";
                return std::nullopt;
            }
        } else {
            error = "unknown argument '" + arg + "'";
            return std::nullopt;
        }
    }
    if (cl.reportJson && !cl.simulate && !cl.balanceHours) {
        error = "--report-json needs --simulate or --balance";
        return std::nullopt;
    }
    if (cl.csv && !cl.balanceHours) {
        error = "--csv needs --balance";
        return std::nullopt;
    }
    if (cl.lateGame && !cl.dataDir) {
        // It overwrites the save; never the player's own by accident.
        error = "--late-game needs --data-dir";
        return std::nullopt;
    }
    if (cl.simulate && cl.balanceHours) {
        error = "--simulate and --balance are two different runs; choose one";
        return std::nullopt;
    }
    return cl;
}
