/*
 * Writes a slot as compact JSON and reads back only that exact text, without a JSON parser. Both
 * directions go through the same nine name constants in the same order, so a field added, renamed
 * or moved must change in the writer and the reader together. The out or at pointer is handed from
 * field to field, each call starting where the last one ended. The reader signals any mismatch
 * with null.
 */
#include "battle/flow/stored_team_text.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

// The longest int32 in decimal: "-2147483648".
constexpr std::size_t kNumberMaxSize = std::numeric_limits<std::int32_t>::digits10 + 2;

template <std::size_t N>
char* StoredTeamField(char* out, const char (&quotedName)[N], std::int32_t value) {
    std::memcpy(out, quotedName, N - 1);
    out += N - 1;
    // Most fields are one digit (a status, a level, an empty slot's 0).
    if (value >= 0 && value < 10) {
        *out = static_cast<char>('0' + value);
        return out + 1;
    }
    // Writes no terminator and leaves the error code unread: eleven characters hold any int32, so
    // ptr is the end of the number.
    return std::to_chars(out, out + kNumberMaxSize, value).ptr;
}

// The names and order of to_json(FightTeamSlotData).
constexpr char kId[] = "{\"id\":";
// From here on the separating comma is part of the name, so neither direction handles separators
// on its own.
constexpr char kSlotType[] = ",\"slotType\":";
constexpr char kStatus[] = ",\"status\":";
constexpr char kSoldierId[] = ",\"_soldierId\":";
constexpr char kSoldierLv[] = ",\"_soldierLv\":";
constexpr char kSoldierStarLv[] = ",\"_soldierStarLv\":";
constexpr char kSoldierQualityLv[] = ",\"_soldierQualityLv\":";
constexpr char kSoldierBreachLv[] = ",\"_soldierBreachLv\":";
constexpr char kSoldierDegree[] = ",\"soldierDegree\":";

constexpr std::size_t kNamesSize = sizeof kId + sizeof kSlotType + sizeof kStatus + sizeof kSoldierId +
                                   sizeof kSoldierLv + sizeof kSoldierStarLv + sizeof kSoldierQualityLv +
                                   sizeof kSoldierBreachLv + sizeof kSoldierDegree - 9;
// The names take 132 bytes without their terminators, nine numbers at most 99 and the closing
// brace 1: 232 of the 256 bytes. A new field must still fit.
static_assert(kNamesSize + 9 * kNumberMaxSize + 1 <= kStoredSlotMaxSize, "a slot's longest object has room");

// Reads name, then an int32 as std::to_chars writes it (no sign on 0, no leading zero); returns
// where it ends, or null.
template <std::size_t N>
const char* ReadStoredField(const char* at, const char* end, const char (&quotedName)[N],
                            std::int32_t& value) {
    constexpr std::size_t kName = N - 1;
    // The length is compared first so that memcmp stays inside the text; the cast relies on at not
    // being past end.
    if (static_cast<std::size_t>(end - at) < kName || std::memcmp(at, quotedName, kName) != 0) return nullptr;
    at += kName;
    const bool negative = at != end && *at == '-';
    if (negative) ++at;
    if (at == end || *at < '0' || *at > '9') return nullptr;
    if (*at == '0') {
        // A lone zero: a digit after it is not this form, and neither is "-0".
        if (negative) return nullptr;
        value = 0;
        return at + 1;
    }
    std::int64_t magnitude = 0;
    const char* const first = at;
    // Stopping after eleven digits keeps the sum well inside 64 bits. A longer number still fails,
    // because eleven digits without a leading zero are already beyond int32.
    while (at != end && *at >= '0' && *at <= '9' &&
           at - first < static_cast<std::ptrdiff_t>(kNumberMaxSize)) {
        magnitude = magnitude * 10 + (*at - '0');
        ++at;
    }
    const std::int64_t signedValue = negative ? -magnitude : magnitude;
    // The sign is applied before the range check, so -2147483648 is accepted while 2147483648
    // gives null. The field is assigned only after this check.
    if (signedValue < std::numeric_limits<std::int32_t>::min() ||
        signedValue > std::numeric_limits<std::int32_t>::max())
        return nullptr;
    value = static_cast<std::int32_t>(signedValue);
    return at;
}

}  // namespace

char* WriteStoredSlot(char* out, const FightTeamSlotData& slot) {
    out = StoredTeamField(out, kId, slot.id);
    out = StoredTeamField(out, kSlotType, slot.slotType);
    out = StoredTeamField(out, kStatus, slot.status);
    out = StoredTeamField(out, kSoldierId, slot._soldierId);
    out = StoredTeamField(out, kSoldierLv, slot._soldierLv);
    out = StoredTeamField(out, kSoldierStarLv, slot._soldierStarLv);
    out = StoredTeamField(out, kSoldierQualityLv, slot._soldierQualityLv);
    out = StoredTeamField(out, kSoldierBreachLv, slot._soldierBreachLv);
    out = StoredTeamField(out, kSoldierDegree, slot.soldierDegree);
    *out++ = '}';
    return out;
}

// Stops at the first field that does not match. Fields read before it keep their new values, so
// after null the slot is partly filled and should be discarded.
const char* ReadStoredSlot(const char* at, const char* end, FightTeamSlotData& slot) {
    if (!(at = ReadStoredField(at, end, kId, slot.id))) return nullptr;
    if (!(at = ReadStoredField(at, end, kSlotType, slot.slotType))) return nullptr;
    if (!(at = ReadStoredField(at, end, kStatus, slot.status))) return nullptr;
    if (!(at = ReadStoredField(at, end, kSoldierId, slot._soldierId))) return nullptr;
    if (!(at = ReadStoredField(at, end, kSoldierLv, slot._soldierLv))) return nullptr;
    if (!(at = ReadStoredField(at, end, kSoldierStarLv, slot._soldierStarLv))) return nullptr;
    if (!(at = ReadStoredField(at, end, kSoldierQualityLv, slot._soldierQualityLv))) return nullptr;
    if (!(at = ReadStoredField(at, end, kSoldierBreachLv, slot._soldierBreachLv))) return nullptr;
    if (!(at = ReadStoredField(at, end, kSoldierDegree, slot.soldierDegree))) return nullptr;
    if (at == end || *at != '}') return nullptr;
    return at + 1;
}
