/*
 * Tests the server as users start it, mostly through the built binary. ServerProcess forks and
 * executes it, reads its standard output through a pipe and its error output from a file, and
 * turns its end into an exit code. The tests learn the port from the first printed line, so they
 * must read that line before they connect. The HTTPS test uses the in-process server instead, with
 * a certificate made on the spot.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "HttpTestServer.h"

namespace orchard_cloud::test {
namespace {

/// The real orchard-cloud binary as a child process, its stdout and stderr captured.
class ServerProcess {
  public:
    explicit ServerProcess(std::vector<std::string> args, const std::filesystem::path& logDir) {
        // Error output goes to a file, so it can be read at any time, even after the process has
        // ended, and cannot block the child as a full pipe would.
        stderrFile_ = logDir / "stderr.txt";
        int out[2];
        if (::pipe(out) != 0) throw std::runtime_error("pipe");
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            // Opening with "w" empties the file, so a second process with the same log directory
            // starts with a clean log.
            FILE* err = std::fopen(stderrFile_.c_str(), "w");
            if (err) ::dup2(fileno(err), STDERR_FILENO);
            ::close(out[0]);
            // The pointers refer to the strings in args, which live until execv replaces the
            // process image. If execv fails, the child leaves with 127 through _exit, which runs
            // none of the test program's exit handlers.
            std::vector<char*> argv{const_cast<char*>(ORCHARD_CLOUD_EXECUTABLE)};
            for (auto& arg : args) argv.push_back(arg.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        // The parent has just closed its copy of the write end. Otherwise the pipe would stay open
        // after the child's death and firstLine() would wait forever instead of seeing the end of
        // output.
        stdout_ = ::fdopen(out[0], "r");
    }
    ~ServerProcess() {
        // A process already waited for is left alone, because its id may by then belong to another
        // one.
        if (pid_ > 0 && !exited_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (stdout_) std::fclose(stdout_);
    }

    std::string firstLine() {
        char buffer[256] = {};
        // Blocks until a line arrives or the child closes its output; the latter gives "", which
        // the refusal test relies on.
        if (!std::fgets(buffer, sizeof buffer, stdout_)) return "";
        std::string line(buffer);
        if (!line.empty() && line.back() == '\n') line.pop_back();
        return line;
    }

    int stopAndWait() { return wait(SIGTERM); }
    int waitExit() { return wait(0); }

    std::string errorText() const {
        std::ifstream in(stderrFile_);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

  private:
    // Signal 0 stands for sending nothing and just waiting for the process to end by itself. Call
    // it once per process, since the child is gone after the first wait.
    int wait(int signal) {
        if (signal) ::kill(pid_, signal);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        exited_ = true;
        // A death by signal is reported as 128 plus its number, as shells do, so SIGKILL (9) gives
        // 137 and cannot be mistaken for a clean exit.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    pid_t pid_ = -1;
    bool exited_ = false;
    FILE* stdout_ = nullptr;
    std::filesystem::path stderrFile_;
};

int portFrom(const std::string& line) {
    const std::string prefix = "listening on 127.0.0.1:";
    // The line must begin with the prefix; anything else, including the empty line of a server
    // that did not start, gives -1.
    if (line.rfind(prefix, 0) != 0) return -1;
    return std::stoi(line.substr(prefix.size()));
}

TEST(ExecutableTest, PortZeroPrintsThePortAndTheKeyOutlivesARestart) {
    TempDir logs, data;
    std::vector<std::string> args{"--data-dir", data.path().string(), "--port", "0", "--pwhash-ops",
                                  "1",          "--pwhash-mem-kib",   "8"};
    std::string uid, idToken;
    {
        ServerProcess server(args, logs.path());
        int port = portFrom(server.firstLine());
        ASSERT_GT(port, 0) << server.errorText();
        httplib::Client client("127.0.0.1", port);
        auto signUp = client.Post("/v1/accounts/signUp",
                                  R"({"email":"restart@orchard.test","password":"0123456789abcdef"})",
                                  "application/json");
        ASSERT_TRUE(signUp && signUp->status == 200);
        auto body = nlohmann::json::parse(signUp->body);
        uid = body["uid"];
        idToken = body["idToken"];
        EXPECT_EQ(server.stopAndWait(), 0) << server.errorText();
        // The log is read after the process has ended, so it is complete.
        EXPECT_EQ(server.errorText().find("0123456789abcdef"), std::string::npos) << "a password in the log";
    }
    struct stat info {};
    ASSERT_EQ(::stat((data.path() / "token.key").c_str(), &info), 0);
    // The mask drops the file type bits; what is left must be read and write for the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // The data directory is the same but the port is again chosen by the system, so it has to be
    // read anew. The token signed by the first process is accepted only if this one loads the same
    // key.
    ServerProcess again(args, logs.path());
    int port = portFrom(again.firstLine());
    ASSERT_GT(port, 0) << again.errorText();
    httplib::Client client("127.0.0.1", port);
    std::string path = "/v1/db/UserData/" + uid;
    auto put = client.Put(path.c_str(), bearer(idToken), R"({"kept":true})", "application/json");
    ASSERT_TRUE(put);
    EXPECT_EQ(put->status, 200) << "a token from before the restart still holds";
    EXPECT_EQ(again.stopAndWait(), 0);
}

TEST(ExecutableTest, RefusesWhatWouldBeUnsafeOrCannotWork) {
    TempDir logs, data;
    std::string dir = data.path().string();
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int exitCode;
        std::string says;
    };
    // Exit code 2 marks a command line that cannot be parsed, 1 a well-formed one the server
    // refuses to start with.
    const Case cases[] = {
        {"plain http off loopback",
         {"--data-dir", dir, "--port", "0", "--host", "0.0.0.0"},
         1,
         "refusing plain HTTP"},
        {"missing certificate",
         {"--data-dir", dir, "--port", "0", "--tls-cert", dir + "/none.pem", "--tls-key", dir + "/none.key"},
         1,
         "certificate"},
        {"no data dir", {"--port", "0"}, 2, "--data-dir"},
        {"unknown option", {"--data-dir", dir, "--frobnicate"}, 2, "unknown option"},
    };
    for (const Case& c : cases) {
        ServerProcess server(c.args, logs.path());
        EXPECT_EQ(server.firstLine(), "") << c.name;
        EXPECT_EQ(server.waitExit(), c.exitCode) << c.name;
        EXPECT_NE(server.errorText().find(c.says), std::string::npos) << c.name << ": " << server.errorText();
    }
}

/// A self-signed certificate for 127.0.0.1 made with the openssl tool.
bool makeCertificate(const std::filesystem::path& dir) {
    // The address is also given as an alternative name because the client connects by IP address
    // and checks the certificate against it.
    std::string command =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 "
        "-subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout '" +
        (dir / "key.pem").string() + "' -out '" + (dir / "cert.pem").string() + "' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

TEST(ExecutableTest, ServesHttpsWithAGivenCertificate) {
    TempDir dir;
    if (!makeCertificate(dir.path())) GTEST_SKIP() << "the openssl tool is not installed";
    SqliteStorage storage(dir.path() / "cloud.sqlite");
    ServerSettings settings = HttpTestServer::testSettings();
    settings.tlsCertFile = (dir.path() / "cert.pem").string();
    settings.tlsKeyFile = (dir.path() / "key.pem").string();
    HttpTestServer server(storage, settings);

    httplib::SSLClient verified("127.0.0.1", server.port());
    // A self-signed certificate is its own issuer, so the same file serves as the client's list of
    // authorities.
    verified.set_ca_cert_path((dir.path() / "cert.pem").c_str());
    verified.enable_server_certificate_verification(true);
    auto result = verified.Get("/bjTm");
    ASSERT_TRUE(result) << httplib::to_string(result.error());
    EXPECT_EQ(result->status, 200);

    httplib::Client plain("127.0.0.1", server.port());
    plain.set_read_timeout(2);
    auto refused = plain.Get("/bjTm");
    // Either outcome will do, no reply at all or an error status; the short timeout bounds the
    // wait if the server stays silent.
    EXPECT_TRUE(!refused || refused->status != 200) << "plain HTTP on the HTTPS port";
}

}  // namespace
}  // namespace orchard_cloud::test
