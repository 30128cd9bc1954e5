/*
 * Turns the two ways of naming seeds on the command line into a first seed and a count.
 * ParseSeedRange checks the form of the text first and the values after that, in 64 bits, so that
 * too large a number can be named in a message. Both functions write the caller's range only once
 * every check has passed; a failed call changes just the error text.
 */
#include "app/battlesim/seed_range.h"

#include <charconv>
#include <limits>

namespace battlesim {

namespace {

constexpr std::int64_t kLowest = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kHighest = std::numeric_limits<std::int32_t>::max();

// A whole decimal number with an optional '-', nothing else: "1e3", "0x10", " 7" and "+7" are not.
bool ReadWhole(std::string_view text, std::int64_t& value) {
    // from_chars takes no leading space or plus sign and reports a number too large for 64 bits.
    // Comparing the stop position with the end refuses leftovers such as the "x" in "12x".
    const char* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && at == end;
}

}  // namespace

bool ParseSeedRange(std::string_view text, SeedRange& range, std::string& error) {
    const std::string head = "--seeds " + std::string(text) + ": ";
    // Splits at the first colon, so "1:2:3" gives "1" and "2:3", and the second part is then
    // refused as not a number.
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
        error = head + "not a range A:B (the seeds A to B - 1)";
        return false;
    }
    const std::string_view a = text.substr(0, colon);
    const std::string_view b = text.substr(colon + 1);
    std::int64_t first = 0;
    std::int64_t end = 0;
    if (a.empty() || b.empty()) {
        error = head + "a range needs both ends, A:B (the seeds A to B - 1)";
        return false;
    }
    for (const auto& [part, value] : {std::pair{a, &first}, std::pair{b, &end}})
        if (!ReadWhole(part, *value)) {
            error = head + "'" + std::string(part) + "' is not a seed (a whole number)";
            return false;
        }
    if (end == first) {
        error = head + "the range is empty (A:B fights the seeds A to B - 1)";
        return false;
    }
    if (end < first) {
        error = head + "the range is reversed (A:B fights the seeds A to B - 1)";
        return false;
    }
    // The order keeps the subtraction from overflowing: it is reached only when both ends are near
    // the int32 range. "0:2147483648" passes the first two tests, its last seed being 2147483647,
    // but has one seed more than count can hold.
    if (first < kLowest || end - 1 > kHighest || end - first > kHighest) {
        error = head + "the seeds are 32-bit: from " + std::to_string(kLowest) + " to " +
                std::to_string(kHighest) + ", at most " + std::to_string(kHighest) + " of them";
        return false;
    }
    range.first = static_cast<std::int32_t>(first);
    range.count = static_cast<std::int32_t>(end - first);
    return true;
}

bool SeedRangeOfRuns(std::int32_t seed, std::int32_t runs, SeedRange& range, std::string& error) {
    // Widened before adding, since the sum in 32 bits could overflow. Seed 2147483647 with 1 run
    // passes; with 2 runs it does not.
    if (static_cast<std::int64_t>(seed) + runs - 1 > kHighest) {
        error = "--seed " + std::to_string(seed) + " --runs " + std::to_string(runs) +
                ": the last seed passes " + std::to_string(kHighest);
        return false;
    }
    range.first = seed;
    range.count = runs;
    return true;
}

}  // namespace battlesim
