#pragma once

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "engine/platform/Log.h"

namespace fuzz {

/// Drops every log line: readers report bad input in the log, which would only slow the run.
inline void silenceLog() {
    struct Quiet : engine::LogSink {
        void write(engine::LogLevel, std::string_view) override {}
    };
    static const bool once = [] {
        engine::Log::setSink(std::make_shared<Quiet>());
        return true;
    }();
    (void)once;
}

/// A broken promise of the code under test: stops the run so the input is kept.
[[noreturn]] inline void fail(const char* what) {
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::abort();
}

}  // namespace fuzz
