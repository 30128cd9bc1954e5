// The formation's tokens, the token rows and the token events.
#include "modes/tower/tower_ling_pai_manager.h"

#include <fmt/format.h>

#include "config/data_manager.h"
#include "config/generated/records/TowerDefenseLingPai.h"
#include "config/generated/records/TowerDefenseLingPaiLevel1.h"
#include "config/generated/records/TowerDefenseLingPaiLevel2.h"
#include "config/generated/records/TowerDefenseLingPaiSkill.h"
#include "foundation/patch/patch_hook.h"
#include "modes/tower/tower_hero.h"
#include "platform/base/debug_log.h"

// Leads from a row's own key to the attribute that UpdateAttrs changes; a key not listed here is
// used unchanged. None sends the value to dic_global instead of the hero's table.
const tsl::ordered_map<AttrEnum, AttrEnum> TowerLingPaiManager::Attr_Map = {
    {AttrEnum::TDattPer, AttrEnum::attBase},
    {AttrEnum::TDiceAtk, AttrEnum::iceAtk},
    {AttrEnum::TDrayAtk, AttrEnum::rayAtk},
    {AttrEnum::TDfireAtk, AttrEnum::fireAtk},
    {AttrEnum::TDsoilAtk, AttrEnum::soilAtk},
    {AttrEnum::TDbaneAtk, AttrEnum::baneAtk},
    // The crit chance, as the data owners set it up (not criDamProp).
    {AttrEnum::TDcriDamProp, AttrEnum::criProp},
    {AttrEnum::TDatkSpeedAdd, AttrEnum::atkSpeedAdd},
    {AttrEnum::TDsp, AttrEnum::None},
};

// Rebuilds the heroes' tokens from nothing, so a second call leaves no token of the earlier team.
// The points' tokens are not touched here; InitTokens and SetTokens look after those.
void TowerLingPaiManager::LoadUserData(const std::vector<TowerSlotData>& teamData) {
    RW_PATCH_STATIC(TowerLingPaiManager, LoadUserData, teamData);
    LoadTables();
    user_token.clear();
    token_actions.clear();
    // The enemies' speed factors belong to one battle.
    dic_global.clear();
    for (const TowerSlotData& slot : teamData) {
        const std::int32_t key = slot.soldierId();
        if (slot.tkId == 0) continue;  // a slot without a token asks for no token row
        const TowerDefenseLingPai* row = GetLingPai(slot.tkId);
        // GetLingPai has already logged the unknown token. The hero is left without one, and
        // GetUserToken answers null for them.
        if (!row) continue;
        // An action object is made just for synthesistype 1, and FireTokenEvent reaches nobody
        // else. The token itself is stored for every type, so its attributes still count.
        if (row->synthesistype == 1) token_actions.insert_or_assign(key, std::make_unique<TowerTokenMerge>());
        user_token.insert_or_assign(key, TokenInfo(slot.tkId, slot.tkLevel));
    }
}

// The pointer leads into user_token and must not be kept past LoadUserData or ResetState, which
// clear that map. Null means that the hero has no token.
const TokenInfo* TowerLingPaiManager::GetUserToken(std::int32_t heroId) {
    RW_PATCH_STATIC(TowerLingPaiManager, GetUserToken, heroId);
    auto it = user_token.find(heroId);
    return it == user_token.end() ? nullptr : &it->second;
}

// Nothing needs loading ahead of time, since the getters below ask DataManager on each call.
void TowerLingPaiManager::LoadTables() {
    RW_PATCH_STATIC(TowerLingPaiManager, LoadTables);
}

// Logs a missing row and returns null, so callers need a null check but no log of their own.
const TowerDefenseLingPai* TowerLingPaiManager::GetLingPai(std::int32_t token_id) {
    RW_PATCH_STATIC(TowerLingPaiManager, GetLingPai, token_id);
    const TowerDefenseLingPai* row = DataManager::Instance().GetTowerDefenseLingPai(token_id);
    if (!row) engine::Debug::LogError(fmt::format("GetLingPai Error={}", token_id));
    return row;
}

const TowerDefenseLingPaiLevel1* TowerLingPaiManager::GetLingPaiLevel1(std::int32_t token_id,
                                                                       std::int32_t token_level) {
    RW_PATCH_STATIC(TowerLingPaiManager, GetLingPaiLevel1, token_id, token_level);
    const TowerDefenseLingPaiLevel1* row =
        DataManager::Instance().GetTowerDefenseLingPaiLv1(token_id, token_level);
    if (!row) engine::Debug::LogError(fmt::format("GetLingPaiLevel1 Error={},{}", token_id, token_level));
    return row;
}

// Merge and star rows come from the same table, looked up by token and a number: the merge level
// here, the star in GetLingPaiStar. The separate log names show which of the two lookups missed.
const TowerDefenseLingPaiLevel2* TowerLingPaiManager::GetLingPaiMerge(std::int32_t token_id,
                                                                      std::int32_t merge_level) {
    RW_PATCH_STATIC(TowerLingPaiManager, GetLingPaiMerge, token_id, merge_level);
    const TowerDefenseLingPaiLevel2* row =
        DataManager::Instance().GetTowerDefenseLingPaiLv2(token_id, merge_level);
    if (!row) engine::Debug::LogError(fmt::format("GetLingPaiMerge Error={},{}", token_id, merge_level));
    return row;
}

const TowerDefenseLingPaiLevel2* TowerLingPaiManager::GetLingPaiStar(std::int32_t token_id,
                                                                     std::int32_t star) {
    RW_PATCH_STATIC(TowerLingPaiManager, GetLingPaiStar, token_id, star);
    const TowerDefenseLingPaiLevel2* row = DataManager::Instance().GetTowerDefenseLingPaiLv2(token_id, star);
    if (!row) engine::Debug::LogError(fmt::format("GetLingPaiStar Error={},{}", token_id, star));
    return row;
}

// Takes two lookups: the token's level row names the skill, and the skill row is then fetched by
// that id. A missing level row is logged here, while a missing skill row comes back as null
// without a log from this method.
const TowerDefenseLingPaiSkill* TowerLingPaiManager::GetLingPaiSkill(std::int32_t token_id,
                                                                     std::int32_t token_level) {
    RW_PATCH_STATIC(TowerLingPaiManager, GetLingPaiSkill, token_id, token_level);
    const TowerDefenseLingPaiLevel1* level =
        DataManager::Instance().GetTowerDefenseLingPaiLv1(token_id, token_level);
    if (!level) {
        engine::Debug::LogError(fmt::format("GetLingPaiSkill Error={},{}", token_id, token_level));
        return nullptr;
    }
    return DataManager::Instance().GetTowerDefenseLingPaiSkill(level->skill);
}

// The hero's own action hears the event first through ProcessSelf, then the others through
// ProcessOther. With actions for heroes 1, 2 and 3 and an event for 2, action 2 goes first,
// followed by 1 and 3.
void TowerLingPaiManager::FireTokenEvent(std::int32_t id, TowerTokenBase::Event evt,
                                         const TowerTokenBase::Args& ps) {
    RW_PATCH_STATIC(TowerLingPaiManager, FireTokenEvent, id, evt, ps);
    // Stays null when the id has no action, and then every action gets ProcessOther.
    TowerTokenBase* own = nullptr;
    if (auto it = token_actions.find(id); it != token_actions.end()) {
        own = it->second.get();
        if (own) own->ProcessSelf(evt, ps);
    }
    // Handlers must not add or remove actions during this loop, as that can invalidate its
    // iterators.
    for (const auto& [key, action] : token_actions)
        if (action && action.get() != own) action->ProcessOther(evt, ps);
}

void TowerLingPaiManager::FireTokenEvent(std::int32_t id, TowerTokenBase::Event evt, TowerHero* hero) {
    RW_PATCH_STATIC_OVERLOAD(TowerLingPaiManager, FireTokenEvent, 1, id, evt, hero);
    // A null hero becomes an empty argument list, so handlers see no argument instead of a null
    // one.
    FireTokenEvent(id, evt, hero ? TowerTokenBase::Args{hero} : TowerTokenBase::Args{});
}

// Returns the static state to its starting values. Attribute changes are switched on again, and
// SyncTokens gives an empty array until InitTokens has run.
void TowerLingPaiManager::ResetState() {
    token_actions.clear();
    user_token.clear();
    use_attr_fix_c = true;
    dic_global.clear();
    sp_tokens.clear();
    sp_tokens_sized = false;
}
