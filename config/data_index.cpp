/*
 * Builds packed and text keys for table rows and words the reports about them. PackRow returns the
 * key together with any lower part that overruns its multiplier; the caller decides whether to
 * pass that to ReportPackedOverflow. The report functions only compose a message and hand it to P.
 */
#include "config/data_index.h"

#include <cstdlib>

#include "util/p.h"

namespace DataIndex {

namespace {

// With multiplier 100, a part of 100 reaches it: (1, 100) packs to 200, the same as (2, 0).
// Testing multiplier > 1 first also keeps the negation from overflowing.
bool Reaches(std::int32_t part, std::int32_t multiplier) {
    return multiplier > 1 && (part >= multiplier || part <= -multiplier);
}

}  // namespace

PackedKey PackRow(std::int32_t a, std::int32_t m, std::int32_t b) {
    PackedKey key{Pack(a, m, b), 0, 0};
    if (Reaches(b, m)) {
        key.part = b;
        key.multiplier = m;
    }
    return key;
}

PackedKey PackRow(std::int32_t a, std::int32_t m1, std::int32_t b, std::int32_t m2, std::int32_t c) {
    PackedKey key{Pack(a, m1, b, m2, c), 0, 0};
    if (Reaches(c, m2)) {
        key.part = c;
        key.multiplier = m2;
    } else if (m1 > 1 && m2 > 0) {
        // b × m2 + c must stay below m1.
        const std::int64_t lower = static_cast<std::int64_t>(b) * m2 + c;
        // Computed in 64 bits, as b × m2 can pass int32. With m1 = 10000 and m2 = 100, b = 99 and
        // c = 99 give 9999 and fit; b = 100 and c = 0 give 10000 and do not.
        if (lower >= m1 || lower <= -static_cast<std::int64_t>(m1)) {
            key.part = b;
            key.multiplier = m1;
        }
    }
    return key;
}

// The "_" keeps (1, 23) and (12, 3) apart. The text must stay identical to TextKeyView's, which
// lookups use.
std::string TextKey(std::int32_t a, std::int32_t b) {
    return std::to_string(a) + "_" + std::to_string(b);
}

std::string TextKey(std::int32_t a, std::int32_t b, std::int32_t c) {
    return std::to_string(a) + "_" + std::to_string(b) + "_" + std::to_string(c);
}

std::string KeyText(std::int32_t key) {
    return std::to_string(key);
}
std::string KeyText(std::uint64_t key) {
    return std::to_string(key);
}
std::string KeyText(const std::string& key) {
    return key;
}
std::string KeyText(const IntKey3& key) {
    return TextKey(key.a, key.b, key.c);
}

void ReportRepeat(std::string_view table, const std::string& key, std::size_t firstRow,
                  std::size_t secondRow) {
    P::LogError("config table " + std::string(table) + ": key " + key + " is repeated in rows " +
                std::to_string(firstRow) + " and " + std::to_string(secondRow) +
                " (counted from 0); the first row is kept");
}

void ReportPackedOverflow(std::string_view table, std::size_t row, const PackedKey& key) {
    P::LogError("config table " + std::string(table) + ", row " + std::to_string(row) + ": key part " +
                std::to_string(key.part) + " reaches its multiplier " + std::to_string(key.multiplier) +
                "; the key " + std::to_string(key.value) + " may be another row's");
}

void ReportGuardedText(std::string_view text, const std::string& key) {
    std::string message(text);
    // Only the first "{0}" is replaced; a text without one is printed unchanged.
    if (auto at = message.find("{0}"); at != std::string::npos) message.replace(at, 3, key);
    P::PrintError(message);
}

}  // namespace DataIndex
