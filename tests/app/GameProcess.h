#pragma once

#include <string>
#include <vector>

/// What a run of the real game binary left behind.
struct GameProcessResult {
    int exitCode = -1;  // 128 + the signal when it was killed
    std::string out;
    std::string err;
};

/// Runs the built game with `args` (no shell in between) and waits for it. `environment` entries
/// ("NAME=value") are set on top of this process's environment for the run.
GameProcessResult runGame(const std::vector<std::string>& args,
                          const std::vector<std::string>& environment = {});

/// The built game started with `args` and left running; ended (SIGKILL) and waited for when the
/// object goes, unless `wait` already saw it end.
class RunningGame {
  public:
    explicit RunningGame(const std::vector<std::string>& args);
    ~RunningGame();
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;

    bool started() const { return pid_ > 0; }
    int pid() const { return pid_; }
    /// Sends `signal` and waits for the end.
    GameProcessResult stop(int signal);
    /// Whether the game has ended by itself (without waiting).
    bool ended();

  private:
    GameProcessResult finish();
    int pid_ = -1;
    int status_ = 0;
    bool reaped_ = false;
    std::string outFile_, errFile_, captureDir_;
};

/// A folder of its own under the system's temporary folder, removed with everything in it when
/// the object goes.
class ScratchDir {
  public:
    explicit ScratchDir(const std::string& stem);
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& path() const { return path_; }
    /// Writes `text` to `name` inside the folder and returns its full path.
    std::string write(const std::string& name, const std::string& text) const;

  private:
    std::string path_;
};
