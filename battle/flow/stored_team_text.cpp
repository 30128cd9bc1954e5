#include "battle/flow/stored_team_text.h"

#include <charconv>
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
    return std::to_chars(out, out + kNumberMaxSize, value).ptr;
}

// The names and order of to_json(FightTeamSlotData).
constexpr char kId[] = "{\"id\":";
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
static_assert(kNamesSize + 9 * kNumberMaxSize + 1 <= kStoredSlotMaxSize, "a slot's longest object has room");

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
