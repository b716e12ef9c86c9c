/*
 * Turns the program's arguments into a CommandLine, and supplies the help text. One pass over the
 * arguments fills the settings, with numeric values going through number() and BURST/SECONDS pairs
 * through rateLimit(). Rules that span several options are checked after that pass, so the order
 * of options on the command line does not matter. Bad input ends in std::invalid_argument with a
 * message naming the option or the rule. A repeated option overwrites its earlier value.
 */
#include "server/CommandLine.h"

#include <charconv>
#include <stdexcept>

namespace orchard_cloud {

namespace {

// Both bounds are inclusive. from_chars takes no leading space or plus sign and stops at the first
// non-digit, so "80x" is caught by comparing its end with the end of the text. A number too big
// for long long sets the error code, and the range check then never sees a wrapped value.
long long number(const std::string& option, const std::string& text, long long low, long long high) {
    long long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < low ||
        value > high)
        throw std::invalid_argument(option + " needs a whole number from " + std::to_string(low) + " to " +
                                    std::to_string(high));
    return value;
}

/// "BURST/SECONDS": BURST attempts at once, then one more every SECONDS.
RateLimit rateLimit(const std::string& option, const std::string& text) {
    // "30/2" gives burst 30 and refillMs 2000. The text splits at the first slash, so "30/2/5"
    // hands "2/5" to number(), which refuses it.
    auto slash = text.find('/');
    if (slash == std::string::npos) throw std::invalid_argument(option + " takes BURST/SECONDS, e.g. 30/2");
    RateLimit limit;
    limit.burst = static_cast<int>(number(option, text.substr(0, slash), 1, 1'000'000));
    limit.refillMs = number(option, text.substr(slash + 1), 0, 86'400) * 1000;
    // Zero seconds becomes one millisecond, so "5/0" means a nearly immediate refill and refillMs
    // is at least 1.
    if (limit.refillMs == 0) limit.refillMs = 1;
    return limit;
}

}  // namespace

const char* usageText() {
    // Printed as it stands. Nothing ties this text to the parser or to the defaults in the
    // structs, so a changed option or default has to be changed here too.
    return R"(usage: orchard-cloud --data-dir DIR [options]

  --data-dir DIR          where the SQLite database and the token key live (created 0700)
  --port P                port to listen on (default 8787; 0 picks a free one and prints it)
  --host H                address to listen on (default 127.0.0.1)
  --database URL          use PostgreSQL (postgresql://...) instead of SQLite
  --pool N                PostgreSQL connections (default 16)
  --token-key-file FILE   token signing key (32 bytes, created 0600 when missing;
                          default DIR/token.key)
  --tls-cert FILE         serve HTTPS with this certificate chain (PEM) ...
  --tls-key FILE          ... and this private key (PEM)
  --insecure-bind         allow plain HTTP on a non-loopback address (only behind a TLS proxy)
  --trusted-proxy ADDR    rate-limit by X-Forwarded-For for requests from this proxy address
  --threads N             request threads; each open connection holds one (default 64)
  --address-limit B/S     sign-ins and sign-ups per client address: B at once, then one every
                          S seconds (default 30/2)
  --account-limit B/S     sign-ins per account or player name (default 10/30)
  --pwhash-ops N          argon2id passes (default 2)
  --pwhash-mem-kib N      argon2id memory in KiB (default 65536)
  --help                  this text
)";
}

CommandLine parseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        // Advances i, so the loop then skips the consumed value. The option reference was bound
        // before that step and still names the option in messages. The value is taken as it is,
        // even when it starts with dashes: "--host --port" sets the host to "--port".
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw std::invalid_argument(option + " needs a value");
            return args[++i];
        };
        // Help does not end the loop, so a malformed option after it still throws.
        if (option == "--help" || option == "-h")
            line.help = true;
        else if (option == "--data-dir")
            line.dataDir = value();
        else if (option == "--port")
            line.server.port = static_cast<int>(number(option, value(), 0, 65535));
        else if (option == "--host")
            line.server.host = value();
        else if (option == "--database")
            line.databaseUrl = value();
        else if (option == "--pool")
            line.poolSize = static_cast<int>(number(option, value(), 1, 1000));
        else if (option == "--token-key-file")
            line.tokenKeyFile = value();
        else if (option == "--tls-cert")
            line.server.tlsCertFile = value();
        else if (option == "--tls-key")
            line.server.tlsKeyFile = value();
        else if (option == "--insecure-bind")
            line.server.insecureBind = true;
        else if (option == "--trusted-proxy")
            line.server.trustedProxy = value();
        else if (option == "--threads")
            line.server.threads = static_cast<int>(number(option, value(), 1, 4096));
        else if (option == "--address-limit")
            line.server.signInPerAddress = rateLimit(option, value());
        else if (option == "--account-limit")
            line.server.signInPerAccount = rateLimit(option, value());
        else if (option == "--pwhash-ops")
            line.server.passwordCost.opsLimit = static_cast<std::uint64_t>(number(option, value(), 1, 64));
        else if (option == "--pwhash-mem-kib")
            line.server.passwordCost.memLimitBytes =
                static_cast<std::size_t>(number(option, value(), 8, 4 * 1024 * 1024)) * 1024;
        else
            throw std::invalid_argument("unknown option " + option);
    }
    // A request for help has to work without a data directory, so it leaves before the checks
    // across options.
    if (line.help) return line;
    if (line.server.tlsCertFile.has_value() != line.server.tlsKeyFile.has_value())
        throw std::invalid_argument("--tls-cert and --tls-key go together");
    // rfind with position 0 can match at the start alone, which makes it a prefix test.
    if (line.databaseUrl && line.databaseUrl->rfind("postgresql://", 0) != 0 &&
        line.databaseUrl->rfind("postgres://", 0) != 0)
        throw std::invalid_argument("--database takes a postgresql:// URL");
    // The data directory holds both the SQLite database and the default token key. It can be left
    // out when both have another place; "--database" alone is refused because the key would have
    // none.
    if (!line.dataDir && !(line.databaseUrl && line.tokenKeyFile))
        throw std::invalid_argument("--data-dir is required (or both --database and --token-key-file)");
    return line;
}

}  // namespace orchard_cloud
