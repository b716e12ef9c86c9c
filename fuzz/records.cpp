// The saved records: any text either reads or is refused, and what reads writes back to a text that
// reads to the same record (the store never holds a record the next start cannot read).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "cloud/CountData.h"
#include "data/RecordJson.h"

namespace {

template <class Record>
void roundTrip(std::string_view text) {
    Record record;
    std::string error;
    if (!fromJson(text, record, error)) return;
    const std::string written = toJson(record);
    Record again;
    if (!fromJson(written, again, error)) fuzz::fail("a written record does not read back");
    if (toJson(again) != written) fuzz::fail("a record changed on its way through the text");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::silenceLog();
    if (size == 0) return 0;
    // The first byte picks the record, so one corpus covers them all.
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 6) {
        case 0:
            roundTrip<UserData>(text);
            break;
        case 1:
            roundTrip<GameData>(text);
            break;
        case 2:
            roundTrip<TaskData>(text);
            break;
        case 3:
            roundTrip<AdData>(text);
            break;
        case 4:
            roundTrip<SignData>(text);
            break;
        default:
            roundTrip<CountData>(text);
            break;
    }
    return 0;
}
