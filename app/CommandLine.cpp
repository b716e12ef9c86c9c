/*
 * Turns the argument list into one CommandLine value, or into a one-line error. Plain flags are
 * set by a chain of comparisons, while options with a value go through a table from name to
 * setter, which checks the text and writes the field it is bound to. The combinations are checked
 * after the whole list has been read, so those rules do not depend on the order of the arguments,
 * and the first broken rule supplies the message. GameApp builds on the ranges and pairings
 * settled here.
 */
#include "app/CommandLine.h"

#include <functional>
#include <map>

#include "app/NumberText.h"
#include "cloud/CloudSettings.h"

namespace {

using Setter = std::function<bool(const std::string&)>;

/// A setter for a number option that must be at least (or, with `strictly`, above) `minimum`.
template <class T, class Parse>
Setter numberAtLeast(std::optional<T>& target, T minimum, bool strictly, Parse parse) {
    // The setter keeps a reference to its target, so it must not be used after the object holding
    // that field is gone. The target is written after the checks pass, so a refused value leaves
    // it as it was. With minimum 0, "0" passes for --seconds but fails for --balance, which is
    // strict.
    return [&target, minimum, strictly, parse](const std::string& v) {
        const auto n = parse(v);
        if (!n || *n < minimum || (strictly && *n == minimum)) return false;
        target = static_cast<T>(*n);
        return true;
    };
}

Setter realAtLeast(std::optional<double>& target, double minimum, bool strictly = false) {
    return numberAtLeast(target, minimum, strictly, parseFiniteNumber);
}

Setter wholeAtLeast(std::optional<long>& target, long minimum) {
    return numberAtLeast(target, minimum, false, parseWholeNumber);
}

Setter text(std::optional<std::string>& target) {
    // The comma expression assigns and then yields true, so the result tells whether the value was
    // accepted. An empty value is refused and the field stays unset.
    return [&target](const std::string& v) { return !v.empty() && (target = v, true); };
}

}  // namespace

const char* CommandLine::usage() {
    return "usage: orchard [--headless] [--frames N] [--seconds S] [--script FILE] [--data-dir DIR]\n"
           "               [--simulate SECONDS | --balance HOURS [--csv FILE] [--plot FILE.svg]] "
           "[--report-json FILE]\n"
           "               [--steps-per-second N] [--screenshot FILE.png] [--show-fps]\n"
           "               [--skip-tutorial] [--late-game] [--assets DIR] [--seed N]\n"
           "               [--cloud URL|off] [--monkey SECONDS [--frame-budget-ms MS]]\n"
           "       orchard [--headless] --rate-levels FILE [--deals N] [--seed N] [--assets DIR]\n"
           "       orchard --level-editor [FILE] [--data-dir DIR] [--screenshot FILE.png [--seconds S]]\n"
           "       orchard --export-save FILE | --import-save FILE [--data-dir DIR] [--assets DIR]";
}

std::optional<CommandLine> CommandLine::parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    std::optional<long> seed;
    // Each setter is bound to a field of the local `cl`, or to `seed`, both declared before the
    // table and so destroyed after it. An option given twice simply runs its setter twice:
    // `--frames 5 --frames 9` ends with 9.
    const std::map<std::string, Setter> valued = {
        {"--frames", wholeAtLeast(cl.frames, 0)},
        {"--seconds", realAtLeast(cl.seconds, 0)},
        {"--simulate", realAtLeast(cl.simulate, 0)},
        {"--balance", realAtLeast(cl.balanceHours, 0, true)},
        {"--steps-per-second",
         [&](const std::string& v) {
             const auto n = parseWholeNumber(v);
             // The lower bound keeps a step length of 1/N finite, and the upper one lets GameApp
             // narrow the value to int without loss.
             if (!n || *n < 1 || *n > 1000) return false;
             cl.stepsPerSecond = *n;
             return true;
         }},
        {"--seed", wholeAtLeast(seed, 0)},
        {"--monkey", realAtLeast(cl.monkey, 0, true)},
        {"--frame-budget-ms", realAtLeast(cl.frameBudgetMs, 0)},
        {"--deals",
         [&](const std::string& v) {
             const auto n = parseWholeNumber(v);
             // A count within this range also survives GameApp's cast to int.
             if (!n || *n < 1 || *n > 1000000) return false;
             cl.deals = *n;
             return true;
         }},
        {"--rate-levels", text(cl.rateLevels)},
        {"--csv", text(cl.csv)},
        {"--plot", text(cl.plot)},
        {"--script", text(cl.script)},
        {"--data-dir", text(cl.dataDir)},
        {"--report-json", text(cl.reportJson)},
        {"--screenshot", text(cl.screenshot)},
        {"--assets", text(cl.assetDir)},
        {"--export-save", text(cl.exportSave)},
        {"--import-save", text(cl.importSave)},
        {"--cloud",
         [&](const std::string& v) {
             std::string why;
             // The word "off" is stored as it stands and skips the URL check. The reason in `why`
             // is dropped, because parse() reports every refused value with the same "bad value"
             // message.
             if (v != "off" && !CloudSettings::validUrl(v, why)) return false;
             cl.cloud = v;
             return true;
         }},
    };

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--headless") {
            cl.headless = true;
        } else if (arg == "--late-game") {
            cl.lateGame = true;
        } else if (arg == "--skip-tutorial") {
            cl.skipTutorial = true;
        } else if (arg == "--show-fps") {
            cl.showFps = true;
        } else if (arg == "--level-editor") {
            // rfind from position 0 looks at the start of the text alone: `--level-editor a.json`
            // takes a.json as its file, while `--level-editor --data-dir d` leaves the file unset
            // and reads --data-dir as the next option.
            cl.levelEditor = true;
            // The file is optional: a next argument that is not an option names it.
            if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) cl.levelFile = args[++i];
        } else if (arg == "--help" || arg == "-h") {
            // Help does not end the parsing, so a bad argument after it is still reported as an
            // error.
            cl.help = true;
        } else if (auto it = valued.find(arg); it != valued.end()) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return std::nullopt;
            }
            // The next argument is taken whatever it looks like and skipped by the loop: `--frames
            // --headless` fails as a bad value for --frames and does not turn headless on.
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
    // The setter refused negative numbers, so the conversion to unsigned keeps the value. Without
    // --seed the field stays empty, and each kind of run chooses its own.
    if (seed) cl.seed = static_cast<unsigned long long>(*seed);
    // These are the optionals themselves, not their numbers: `--simulate 0` still counts as a
    // simulation.
    const bool simulation = cl.simulate || cl.balanceHours;
    // A headless run without a picture neither draws nor has real frame times to report.
    const bool drawn = !simulation && (!cl.headless || cl.screenshot);
    if (cl.reportJson && !simulation && !drawn) {
        error = "--report-json needs --simulate, --balance, --screenshot or a window";
        return std::nullopt;
    }
    if (cl.showFps && !drawn) {
        error = "--show-fps needs a window or --screenshot";
        return std::nullopt;
    }
    if (cl.csv && !cl.balanceHours) {
        error = "--csv needs --balance";
        return std::nullopt;
    }
    if (cl.plot && !cl.balanceHours) {
        error = "--plot needs --balance";
        return std::nullopt;
    }
    if (cl.lateGame && !cl.dataDir) {
        // It overwrites the save; never the player's own by accident.
        error = "--late-game needs --data-dir";
        return std::nullopt;
    }
    // The monkey runs inside the headless path and returns before a script or screenshot would be
    // handled there, so those are refused here and not silently ignored.
    if (cl.monkey && (!cl.headless || simulation || cl.script || cl.screenshot)) {
        error = "--monkey needs --headless, without --script, --screenshot or a simulation";
        return std::nullopt;
    }
    if (cl.frameBudgetMs && !cl.monkey) {
        error = "--frame-budget-ms needs --monkey";
        return std::nullopt;
    }
    if (cl.deals && !cl.rateLevels) {
        error = "--deals needs --rate-levels";
        return std::nullopt;
    }
    // Counts the kinds of run asked for. --simulate and --balance share one term, so giving both
    // adds 1 here and gets past this test; the last check of the function catches that pair.
    if ((simulation ? 1 : 0) + (cl.monkey ? 1 : 0) + (cl.rateLevels ? 1 : 0) + (cl.levelEditor ? 1 : 0) > 1) {
        error =
            "--simulate/--balance, --monkey, --rate-levels and --level-editor are different runs; choose one";
        return std::nullopt;
    }
    if ((cl.rateLevels || cl.levelEditor) && cl.script) {
        error = "--script plays the game; it does not go with --rate-levels or --level-editor";
        return std::nullopt;
    }
    // With --headless and a screenshot the editor is still allowed, since the picture is then its
    // output.
    if (cl.levelEditor && cl.headless && !cl.screenshot) {
        error = "--level-editor is drawn: it needs a window or --screenshot";
        return std::nullopt;
    }
    if (cl.rateLevels && cl.screenshot) {
        error = "--rate-levels prints a table; it takes no --screenshot";
        return std::nullopt;
    }
    if (cl.exportSave || cl.importSave) {
        // A run of its own on the save: nothing is played, so nothing else applies.
        const bool played = cl.headless || cl.frames || cl.seconds || cl.script || simulation ||
                            cl.screenshot || cl.lateGame || cl.skipTutorial || cl.showFps || cl.cloud ||
                            cl.reportJson || cl.monkey || cl.rateLevels || cl.levelEditor;
        // Options such as --csv or --deals need no mention in `played`: without their partner they
        // were refused above, and with it the partner is in the list.
        if ((cl.exportSave && cl.importSave) || played) {
            error =
                "--export-save and --import-save are runs of their own: only --data-dir and --assets go with "
                "them";
            return std::nullopt;
        }
    }
    if (cl.simulate && cl.balanceHours) {
        error = "--simulate and --balance are two different runs; choose one";
        return std::nullopt;
    }
    // The result is handed over by value. The setters still point at the local `cl`, but they are
    // destroyed with the table and not called again.
    return cl;
}
