// The configuration document: any text loads or is refused with its errors; never a crash, a hang
// or a list of errors that grows with a number in the file.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "config/Config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::silenceLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Config::LoadResult result = Config::loadText(text, "fuzz.json");
    if (result.ok() != result.errors.empty()) fuzz::fail("a load is neither sound nor refused");
    if (result.errors.size() > 250) fuzz::fail("the error list is not bounded");
    return 0;
}
