// The stored team ("teamData" in the stored preferences) as the formation reads it at game
// start: any text either reads as a slot list or is refused, never throws, and a list it reads
// writes back in the stored form and reads again the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "battle/flow/fight_team.h"
#include "fuzz/fuzz_common.h"
#include "util/game_utility.h"
#include "util/game_utility_content.h"

namespace {

void Seeds(const fuzz::AddSeed& add) {
    std::vector<FightTeam::SlotData> team(3);
    for (int i = 0; i < 3; ++i)
        team[static_cast<std::size_t>(i)].id = i + 1;
    team[1]._soldierId = 1001;
    team[1]._soldierLv = 12;
    team[1].status = 2;
    add("team", fuzz::AsBytes(GameUtility::ListToJson(team)));
    add("empty", fuzz::AsBytes(std::string(R"({"target":[]})")));
    add("sparse", fuzz::AsBytes(std::string(R"({"target":[{"id":7},{"status":"x"}]})")));
}
RW_FUZZ_SEEDS(Seeds);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto team = FightTeam::ParseStoredTeam(text);
    if (!team) return 0;
    const auto again = FightTeam::ParseStoredTeam(GameUtility::ListToJson(*team));
    if (!again) fuzz::Fail("a stored team written back is refused");
    fuzz::ExpectSame(*again, *team, "the stored team");
    return 0;
}
