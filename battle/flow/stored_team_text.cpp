#include "battle/flow/stored_team_text.h"

#include <charconv>
#include <cstdint>
#include <string_view>

namespace {

void StoredTeamField(std::string& out, std::string_view quotedName, std::int32_t value) {
    out += quotedName;
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

}  // namespace

void AppendStoredSlot(std::string& out, const FightTeamSlotData& slot) {
    // The names and order of to_json(FightTeamSlotData).
    StoredTeamField(out, "{\"id\":", slot.id);
    StoredTeamField(out, ",\"slotType\":", slot.slotType);
    StoredTeamField(out, ",\"status\":", slot.status);
    StoredTeamField(out, ",\"_soldierId\":", slot._soldierId);
    StoredTeamField(out, ",\"_soldierLv\":", slot._soldierLv);
    StoredTeamField(out, ",\"_soldierStarLv\":", slot._soldierStarLv);
    StoredTeamField(out, ",\"_soldierQualityLv\":", slot._soldierQualityLv);
    StoredTeamField(out, ",\"_soldierBreachLv\":", slot._soldierBreachLv);
    StoredTeamField(out, ",\"soldierDegree\":", slot.soldierDegree);
    out += '}';
}
