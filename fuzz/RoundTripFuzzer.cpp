// Loads one record and, when it loads, checks that it stores as it loaded (RoundTripRecord).
// A refused record is a good outcome; a trip that does not hold aborts with both stores shown.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "LoadOneObject.h"

namespace {

constexpr std::size_t kShownBytes = 64;

void PrintBytes(const char* label, const std::vector<std::uint8_t>& bytes, std::size_t from)
{
    std::fprintf(stderr, "%s (%zu bytes) from offset %zu:", label, bytes.size(), from);
    for (std::size_t i = from; i < bytes.size() && i < from + kShownBytes; ++i) std::fprintf(stderr, " %02X", bytes[i]);
    std::fprintf(stderr, "\n");
}

[[noreturn]] void Report(const RoundTrip& trip)
{
    if (!trip.reloaded) {
        std::fprintf(stderr, "round trip: the loader refuses what it stored\n");
        PrintBytes("first store", trip.first, 0);
    } else {
        std::size_t at = 0;
        while (at < trip.first.size() && at < trip.second.size() && trip.first[at] == trip.second[at]) ++at;
        std::fprintf(stderr, "round trip: the record stored after reloading differs at offset %zu\n", at);
        PrintBytes("first store", trip.first, at);
        PrintBytes("second store", trip.second, at);
    }
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const RoundTrip trip = RoundTripRecord(data, size);
    if (!trip.Holds()) Report(trip);
    return 0;
}
