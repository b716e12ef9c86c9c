/*
 * Starts the game binary with its output going to two files in a temporary folder, then turns the
 * way it ended into an exit code and the files into strings. runGame does this in one blocking
 * call, while RunningGame keeps the process id and collects the end later, in ended() or stop().
 * Its reaped_ flag guards the id: once waitpid has returned it, the system may give the number to
 * another process, so it must not be signalled or waited for again. Files are used where a pipe
 * would fill up and block the game while nobody reads.
 */
#include "GameProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

namespace {

// A file that cannot be opened gives an empty string, not an error.
std::string readAll(const std::string& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// "LANG=en" gives "LANG"; an entry without '=' is returned whole, as find then yields npos.
std::string nameOf(const std::string& entry) {
    return entry.substr(0, entry.find('='));
}

}  // namespace

namespace {

// Inherited entries that are set anew are left out, not just followed by the new ones, since a
// lookup could find the old one first. With LANG=en inherited and "LANG=zh" given, only LANG=zh is
// passed on.
std::vector<std::string> environmentWith(const std::vector<std::string>& environment) {
    std::vector<std::string> envStore;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool replaced = false;
        for (const std::string& mine : environment) replaced |= nameOf(mine) == nameOf(entry);
        if (!replaced) envStore.push_back(entry);
    }
    envStore.insert(envStore.end(), environment.begin(), environment.end());
    return envStore;
}

/// Starts the game with its output going to the two files; the process id, or -1.
pid_t spawnGame(const std::vector<std::string>& args, const std::vector<std::string>& environment,
                const std::string& outFile, const std::string& errFile) {
    std::vector<std::string> argStore{ORCHARD_GAME_BINARY};
    argStore.insert(argStore.end(), args.begin(), args.end());
    // These pointers reach into argStore's strings, so they are taken only once it is complete:
    // growing the vector could move the strings. Both stores must live until posix_spawn returns.
    std::vector<char*> argv;
    for (std::string& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);

    std::vector<std::string> envStore = environmentWith(environment);
    std::vector<char*> envp;
    for (std::string& e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Reading standard input gives end of file at once, so the game cannot wait on the terminal of
    // the test run.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : -1;
}

// Follows the shell's convention: a game ended by SIGKILL, signal 9, gives 137.
int exitCodeOf(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

}  // namespace

GameProcessResult runGame(const std::vector<std::string>& args, const std::vector<std::string>& environment) {
    ScratchDir capture("orchard-process");
    const std::string outFile = capture.path() + "/out";
    const std::string errFile = capture.path() + "/err";
    GameProcessResult result;
    const pid_t pid = spawnGame(args, environment, outFile, errFile);
    // exitCode keeps its default of -1 here, so a failed start does not look like a run that ended
    // well.
    if (pid < 0) {
        result.err = std::string("cannot start ") + ORCHARD_GAME_BINARY;
        return result;
    }
    int status = 0;
    // A signal to this process can interrupt waitpid, so it is called again until it has the
    // status.
    while (waitpid(pid, &status, 0) < 0) {
    }
    result.exitCode = exitCodeOf(status);
    result.out = readAll(outFile);
    result.err = readAll(errFile);
    return result;
}

RunningGame::RunningGame(const std::vector<std::string>& args) {
    std::string pattern = (std::filesystem::temp_directory_path() / "orchard-running-XXXXXX").string();
    // mkdtemp writes the real name over the X's in place. If it fails nothing is started, pid_
    // stays -1 and started() is false.
    if (!::mkdtemp(pattern.data())) return;
    captureDir_ = pattern;
    outFile_ = captureDir_ + "/out";
    errFile_ = captureDir_ + "/err";
    pid_ = spawnGame(args, {}, outFile_, errFile_);
}

RunningGame::~RunningGame() {
    // The game is ended and waited for before its folder goes, so it cannot be writing there
    // during the removal. The error_code overload then keeps a failed removal from throwing out of
    // the destructor.
    if (pid_ > 0 && !reaped_) stop(SIGKILL);
    std::error_code ignored;
    if (!captureDir_.empty()) std::filesystem::remove_all(captureDir_, ignored);
}

// A game that never started counts as ended. When the end is seen, its status stays in status_, so
// a later stop() sends no signal and still reports the game's own exit code.
bool RunningGame::ended() {
    if (pid_ <= 0 || reaped_) return true;
    if (waitpid(pid_, &status_, WNOHANG) == pid_) reaped_ = true;
    return reaped_;
}

GameProcessResult RunningGame::stop(int signal) {
    if (pid_ > 0 && !reaped_) {
        ::kill(pid_, signal);
        while (waitpid(pid_, &status_, 0) < 0) {
        }
        reaped_ = true;
    }
    return finish();
}

GameProcessResult RunningGame::finish() {
    GameProcessResult result;
    result.exitCode = exitCodeOf(status_);
    result.out = readAll(outFile_);
    result.err = readAll(errFile_);
    return result;
}

ScratchDir::ScratchDir(const std::string& stem) {
    std::string pattern = (std::filesystem::temp_directory_path() / (stem + "-XXXXXX")).string();
    // On failure path_ stays empty, which the destructor checks before it removes anything.
    if (::mkdtemp(pattern.data())) path_ = pattern;
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

std::string ScratchDir::write(const std::string& name, const std::string& text) const {
    const std::string file = path_ + "/" + name;
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // its path is returned.
    std::ofstream(file) << text;
    return file;
}
