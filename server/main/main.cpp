// orchard-cloud: accounts, the JSON database and the statistics endpoints for Orchard Isles.
#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <thread>

#include "server/CloudServer.h"
#include "server/CommandLine.h"
#include "server/KeyFile.h"
#include "server/PgStorage.h"
#include "server/SqliteStorage.h"

namespace {

using namespace orchard_cloud;

// Points at the server on run()'s stack from just before the handlers are installed until serve()
// returns. A signal handler gets nothing but the signal number, so it has to find the server here.
CloudServer* g_server = nullptr;

void stopOnSignal(int) {
    if (g_server) g_server->stop();
}

// A database URL wins over a data folder. Without a URL dataDir is dereferenced unchecked, so the
// command line must hold one of the two by now.
std::unique_ptr<Storage> openStorage(const CommandLine& line) {
    if (line.databaseUrl) return std::make_unique<PgStorage>(*line.databaseUrl, line.poolSize);
    return std::make_unique<SqliteStorage>(std::filesystem::path(*line.dataDir) / "orchard-cloud.sqlite");
}

int run(const CommandLine& line) {
    ::umask(077);  // the database and the key are for this user only
    if (line.dataDir) {
        // An existing folder keeps its old mode here, which is why the mode is set separately
        // afterwards.
        std::filesystem::create_directories(*line.dataDir);
        ::chmod(line.dataDir->c_str(), 0700);
    }
    std::filesystem::path keyFile = line.tokenKeyFile ? std::filesystem::path(*line.tokenKeyFile)
                                                      : std::filesystem::path(*line.dataDir) / "token.key";
    TokenSigner::Key key = loadOrCreateKeyFile(keyFile);
    // Declared before the server, which holds on to it by reference, so it is destroyed after the
    // server.
    std::unique_ptr<Storage> storage = openStorage(line);
    static SystemClock clock;
    CloudServer server(line.server, *storage, key, clock);
    // Binding is apart from serving so that the real port is known, and can be printed, before
    // serve() blocks.
    int port = server.bind();
    // The first line of standard output, read by scripts and tests that start the server on port 0.
    std::cout << "listening on " << line.server.host << ":" << port << std::endl;
    std::cerr << "orchard-cloud: " << storage->name() << " storage, "
              << (line.server.tls() ? "HTTPS" : "HTTP") << " on " << line.server.host << ":" << port
              << std::endl;
    g_server = &server;
    struct sigaction action {};
    action.sa_handler = stopOnSignal;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    // Writing to a connection the client has closed would otherwise end the process; ignored, the
    // write just returns an error.
    signal(SIGPIPE, SIG_IGN);
    server.serve();
    g_server = nullptr;
    std::cerr << "orchard-cloud: stopped" << std::endl;
    return 0;
}

}  // namespace

// Exit codes: 2 with the usage text for a bad command line, 1 when start-up or serving throws, 0
// for help and a normal stop.
int main(int argc, char** argv) {
    CommandLine line;
    try {
        line = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& e) {
        std::cerr << "orchard-cloud: " << e.what() << "\n\n" << usageText();
        return 2;
    }
    if (line.help) {
        std::cout << usageText();
        return 0;
    }
    try {
        return run(line);
    } catch (const std::exception& e) {
        std::cerr << "orchard-cloud: " << e.what() << std::endl;
        return 1;
    }
}
