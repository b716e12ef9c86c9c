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
