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
           "               [--simulate SECONDS [--report-json FILE]] [--screenshot FILE.png]\n"
           "               [--assets DIR] [--seed N]";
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
    if (cl.reportJson && !cl.simulate) {
        error = "--report-json needs --simulate";
        return std::nullopt;
    }
    return cl;
}
