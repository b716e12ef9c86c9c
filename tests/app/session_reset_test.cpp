/*
 * Checks that a game run leaves nothing behind in the process's static state. One test plays the
 * same run twice in this process and twice as separate processes, each in its own directory, and
 * compares the reports and saved records. The other plays one run here and then asks a table of
 * static holders whether they look unused. The tests are compiled only when the path of the game
 * binary is defined.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "data/Data.h"
#include "data/DataEnums.h"
#include "data/DataHooks.h"
#include "data/RecordJson.h"
#include "engine/platform/SqliteSettingsStore.h"
#include "framework/Events.h"
#include "framework/FootPrintPool.h"
#include "framework/MainLoop.h"
#include "framework/StrHelper.h"
#include "world/BoatSailingManager.h"
#include "world/WorldHooks.h"

#ifdef ORCHARD_GAME_BINARY

namespace {

namespace fs = std::filesystem;

// What a run leaves behind: the report of what the world produced and the saved game record.
struct RunResult {
    // Stays at -1 when the command line does not parse, so such a run cannot pass for one that
    // ended with 0.
    int exitCode = -1;
    std::string report;
    std::string gameRecord;
};

// A file that cannot be opened yields an empty string, which is why the test below requires a
// non-empty report before it compares any.
std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The fixed seed and step rate make two runs comparable; only the directory differs. The options
// of the case itself go last.
std::vector<std::string> runArgs(const std::vector<std::string>& run, const fs::path& dir) {
    std::vector<std::string> args = {
        "--headless",    "--steps-per-second",          "30", "--seed", "11", "--data-dir", dir.string(),
        "--report-json", (dir / "report.json").string()};
    args.insert(args.end(), run.begin(), run.end());
    return args;
}

RunResult collect(int exitCode, const fs::path& dir) {
    RunResult r;
    r.exitCode = exitCode;
    r.report = readFile(dir / "report.json");
    // The save is read only after the run has ended. If it cannot be opened or lacks the key, the
    // record stays empty and the comparison test fails on that.
    auto opened = engine::SqliteSettingsStore::open(dir / "save.db");
    if (opened.store) r.gameRecord = opened.store->getString(CacheKeys::CacheKeys_GameData).value_or("");
    return r;
}

RunResult inThisProcess(const std::vector<std::string>& run, const fs::path& dir) {
    std::string error;
    auto commandLine = CommandLine::parse(runArgs(run, dir), error);
    if (!commandLine) return {};
    // The GameApp is a temporary, so it is destroyed at the end of this statement, before collect
    // opens the save and before a second run starts.
    const int code = GameApp(*commandLine).run();
    return collect(code, dir);
}

// Each argument is wrapped in single quotes for the shell, so spaces in paths do no harm, but no
// argument may itself contain a single quote.
RunResult inItsOwnProcess(const std::vector<std::string>& run, const fs::path& dir) {
    std::string command = std::string("'") + ORCHARD_GAME_BINARY + "'";
    for (const std::string& arg : runArgs(run, dir)) command += " '" + arg + "'";
    command += " > '" + (dir / "stdout.txt").string() + "'";
    const int status = std::system(command.c_str());
    // system returns a wait status, not the exit code. A process ended by a signal has no exit
    // code and is reported as -1.
    return collect(WIFEXITED(status) ? WEXITSTATUS(status) : -1, dir);
}

struct RunCase {
    const char* name;
    std::vector<std::string> run;
};
// GoogleTest finds this through the argument's namespace, so it has to stay beside RunCase.
void PrintTo(const RunCase& c, std::ostream* os) {
    *os << c.name;
}

class SessionsInOneProcess : public ::testing::TestWithParam<RunCase> {
  protected:
    fs::path freshDir(const std::string& name) {
        fs::path dir = root_ / name;
        fs::create_directories(dir);
        return dir;
    }
    void SetUp() override {
        // The process id and the case name keep test processes that run at the same time out of
        // each other's folders.
        root_ = fs::temp_directory_path() /
                ("orchard-sessions-" + std::to_string(::getpid()) + "-" + std::string(GetParam().name));
        fs::remove_all(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

  private:
    fs::path root_;
};

}  // namespace

TEST_P(SessionsInOneProcess, TwoRunsOneAfterTheOtherMatchTwoProcesses) {
    const RunCase& c = GetParam();
    const RunResult firstHere = inThisProcess(c.run, freshDir("here1"));
    const RunResult secondHere = inThisProcess(c.run, freshDir("here2"));
    const RunResult firstApart = inItsOwnProcess(c.run, freshDir("apart1"));
    const RunResult secondApart = inItsOwnProcess(c.run, freshDir("apart2"));

    ASSERT_EQ(firstApart.exitCode, 0);
    ASSERT_FALSE(firstApart.report.empty());
    ASSERT_FALSE(firstApart.gameRecord.empty());
    // If two separate processes already differed, comparing them with the runs in this process
    // would prove nothing.
    EXPECT_EQ(secondApart.report, firstApart.report) << "the runs themselves are repeatable";
    // The second run here is the one that would show leftovers of the first; the first is compared
    // as well, so a difference caused merely by running inside the test is noticed.
    for (const RunResult* here : {&firstHere, &secondHere}) {
        EXPECT_EQ(here->exitCode, 0);
        EXPECT_EQ(here->report, firstApart.report);
        EXPECT_EQ(here->gameRecord, firstApart.gameRecord);
    }
}

namespace {
// One static holder each, and whether it is as a fresh process has it.
struct Holder {
    const char* name;
    // A function rather than a stored value, so the holder is inspected when the test asks, after
    // the run, and not when the table is built.
    bool (*atStart)();
};
// The records are compared as JSON with a newly constructed one, so a change in any field that
// toJson writes shows up.
const Holder kHolders[] = {
    {"coin listeners", [] { return Events::Changed_coin.handlerCount() == 0; }},
    {"island list listeners", [] { return Events::Changed_islandList.handlerCount() == 0; }},
    {"the fixed boat count listener", [] { return Events::Changed_boatNum.handlerCount() == 0; }},
    {"scheduler loops", [] { return MainLoop::loopActionCount() == 0; }},
    {"scheduler delays", [] { return MainLoop::delayActionCount() == 0; }},
    {"todo queue", [] { return MainLoop::todoCount() == 0; }},
    {"footprint pool", [] { return !FootPrintPool::exists(); }},
    {"user record", [] { return toJson(Data::userData) == toJson(UserData{}); }},
    {"game record", [] { return toJson(Data::gameData) == toJson(GameData{}); }},
    {"task record", [] { return toJson(Data::taskData) == toJson(TaskData{}); }},
    {"last saved game text", [] { return Data::preSaveData_GameData.empty(); }},
    {"boat route", [] { return Data::runTimeData.boatList.empty(); }},
    {"data seams", [] { return !DataHooks::systemLanguage && !DataHooks::refreshHomeScreen; }},
    {"world seams",
     [] { return !WorldHooks::instance().playSound && !WorldHooks::instance().openBoatPanel; }},
    {"boat dispatcher", [] { return BoatSailingManager::boats().empty(); }},
    {"digit separator", [] { return StrHelper::separator() == ","; }},
};
}  // namespace

TEST(SessionEnd, EveryStaticHolderIsBackAtItsStart) {
    const fs::path dir = fs::temp_directory_path() / ("orchard-session-end-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The run has to happen in this process: a separate one would leave these statics untouched,
    // and the checks would pass without testing anything.
    const RunResult run = inThisProcess({"--simulate", "20"}, dir);
    fs::remove_all(dir);
    ASSERT_EQ(run.exitCode, 0);
    // EXPECT goes on after a failure, so one run of the test names all holders that were not
    // reset.
    for (const Holder& h : kHolders) EXPECT_TRUE(h.atStart()) << h.name;
}

// The case names become part of the test names, where GoogleTest allows only letters, digits and
// underscores, and part of the folder names too.
INSTANTIATE_TEST_SUITE_P(Cases, SessionsInOneProcess,
                         ::testing::Values(RunCase{"IdleMinute", {"--simulate", "60"}},
                                           RunCase{"GreedyPlayer", {"--balance", "0.04"}}),
                         [](const auto& p) { return std::string(p.param.name); });

#endif
