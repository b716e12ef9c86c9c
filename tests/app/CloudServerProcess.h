/*
 * Runs a server binary with fork and exec, learns its port from the first line it prints into a
 * pipe, and ends it with a signal. start() fills pid_ and port_, so the port and the URL mean
 * something only after it has returned true. stop() sets pid_ back to -1, which makes a second
 * call do nothing and lets the destructor call it in every case. After a stop the same object can
 * be started again on the same data folder.
 */
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

/// The real `orchard-cloud` server as a child process on loopback, for end-to-end tests. It is
/// started on a free port (or a given one, to come back where it was) and stopped with the test.
class CloudServerProcess {
  public:
    CloudServerProcess(std::filesystem::path binary, std::filesystem::path dataDir)
        : binary_(std::move(binary)), dataDir_(std::move(dataDir)) {}
    ~CloudServerProcess() { stop(); }
    CloudServerProcess(const CloudServerProcess&) = delete;
    CloudServerProcess& operator=(const CloudServerProcess&) = delete;

    /// Starts it and waits (at most `waitSeconds`) for its "listening on HOST:PORT" line; false with
    /// `error` when it did not come up.
    bool start(int port, std::string& error, int waitSeconds = 20) {
        int out[2];
        if (::pipe(out) != 0) {
            error = "pipe failed";
            return false;
        }
        const std::string portText = std::to_string(port);
        std::vector<std::string> args = {
            binary_.string(), "--port", portText,           "--data-dir", dataDir_.string(),
            "--pwhash-ops",   "1",      "--pwhash-mem-kib", "8"};
        pid_ = ::fork();
        // In the child, standard output becomes the pipe's write end and standard error is
        // dropped. If execv fails, _exit ends the child without running the test program's own
        // exit handlers, and the parent sees the pipe close with no line in it.
        if (pid_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            const int devnull = ::open("/dev/null", O_WRONLY);
            if (devnull >= 0) ::dup2(devnull, STDERR_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        if (pid_ < 0) {
            ::close(out[0]);
            error = "fork failed";
            return false;
        }
        std::string line;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(waitSeconds);
        // Polls in slices of 100 ms so that the deadline is checked even while the server prints
        // nothing.
        while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            pollfd p{out[0], POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) continue;
            char buffer[256];
            const ssize_t n = ::read(out[0], buffer, sizeof buffer);
            // Zero means end of file: the child is gone, as the parent has already closed its own
            // copy of the write end. Without that close a dead child would be noticed only at the
            // deadline.
            if (n <= 0) break;
            line.append(buffer, static_cast<std::size_t>(n));
        }
        ::close(out[0]);
        const std::string prefix = "listening on ";
        const std::size_t colon = line.rfind(':', line.find('\n'));
        if (line.rfind(prefix, 0) != 0 || colon == std::string::npos) {
            error = "the server did not report its port (first line: '" + line + "')";
            // The child may still be running without having reported, so it is ended before the
            // failure is returned.
            stop();
            return false;
        }
        port_ = std::stoi(line.substr(colon + 1));
        return true;
    }

    void stop() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        int status = 0;
        // 100 tries 20 ms apart give the server about two seconds to shut down by itself. After
        // that SIGKILL cannot be ignored, so the blocking wait that follows ends and leaves no
        // zombie.
        for (int i = 0; i < 100; ++i) {
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return;
            }
            ::usleep(20000);
        }
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }

    int port() const { return port_; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

  private:
    std::filesystem::path binary_;
    std::filesystem::path dataDir_;
    pid_t pid_ = -1;
    int port_ = 0;
};
