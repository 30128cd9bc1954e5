// The skill events' camera shakes and vibrations reach the team's effect player; without a team
// nothing is played.
#include <string>

#include "battle/flow/fight_team.h"
#include "battle/flow/flow_links.h"

void FlowLinks::PlayShakeF(const std::string& key) {
    if (FightTeam* team = FightTeam::Instance()) team->PlayShakeF(key);
}

void FlowLinks::PlayShowVibrator(const std::string& key) {
    if (FightTeam* team = FightTeam::Instance()) team->PlayShowVibrator(key);
}

void FlowLinks::TryCreateTombstone(std::int32_t effectId, engine::Transform* parent, bool isHero,
                                   std::int32_t modelId) {
    if (FightTeam* team = FightTeam::Instance()) team->TryCreateTombstone(effectId, parent, isHero, modelId);
}
