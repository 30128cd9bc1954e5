// What tokens do to a hero's attribute table: the user token's skill values in one pass, its merge
// and star values with the point's tokens in a second; and the battle-wide values they leave.
#include <fmt/format.h>

#include <utility>

#include "config/data_manager.h"
#include "config/generated/records/TDIF.h"
#include "config/generated/records/TowerDefenseLingPaiLevel2.h"
#include "config/generated/records/TowerDefenseLingPaiSkill.h"
#include "config/generated/records/attribute.h"
#include "foundation/patch/patch_hook.h"
#include "modes/tower/tower_hero.h"
#include "modes/tower/tower_ling_pai_manager.h"
#include "platform/base/debug_log.h"

// The hero's attribute table changes in two steps, and the order matters because a factor
// multiplies what the table holds so far. Factors add up inside one UpdateAttrs call but multiply
// across the two: 0.1 from the skill and 0.1 from the star give 1.1 * 1.1 = 1.21, not 1.2.
void TowerLingPaiManager::UpdateTokenParam(TowerHero& hero, AttrTable& param, std::int32_t hero_id,
                                           std::int32_t tower_level, std::int32_t card_level,
                                           std::int32_t index) {
    RW_PATCH_STATIC(TowerLingPaiManager, UpdateTokenParam, hero, param, hero_id, tower_level, card_level,
                    index);
    if (!use_attr_fix_c) return;
    AttrValues second;
    // A hero without a token of their own skips the first pass but still gets the point's tokens
    // through second.
    if (const TokenInfo* token = GetUserToken(hero_id)) {
        const TowerDefenseLingPaiLevel2* merge = GetLingPaiMerge(token->tokenId, tower_level);
        const TowerDefenseLingPaiLevel2* star = GetLingPaiStar(token->tokenId, card_level);
        // Each row has its own level: merge goes by tower_level, star by card_level, skill by the
        // token's level. A row that is not found is null and adds nothing.
        const TowerDefenseLingPaiSkill* skill = GetLingPaiSkill(token->tokenId, token->tokenLevel);
        AttrValues first;
        if (skill) ParseAttrValue(skill->effect, first, 1.0f);
        UpdateAttrs(hero, param, first);
        if (merge) ParseAttrValue(merge->attr, second, 1.0f);
        if (star) ParseAttrValue(star->SparamAttr, second, 1.0f);
    }
    if (const TokenList* tokens = GetSPTokens(index))
        for (const auto& t : *tokens)
            if (t) UpdateTokenSP(tower_level, card_level, second, *t);
    UpdateAttrs(hero, param, second);
}

// Appends to ps2 without touching the hero's table, so the values of the point's tokens are summed
// with the merge and star values in the caller's last UpdateAttrs.
void TowerLingPaiManager::UpdateTokenSP(std::int32_t tower_level, std::int32_t card_level, AttrValues& ps2,
                                        const TokenInfoSP& t) {
    RW_PATCH_STATIC(TowerLingPaiManager, UpdateTokenSP, tower_level, card_level, ps2, t);
    const TowerDefenseLingPaiSkill* skill = GetLingPaiSkill(t.tokenId, t.tokenLevel);
    const TowerDefenseLingPaiLevel2* merge = GetLingPaiMerge(t.tokenId, tower_level);
    const TowerDefenseLingPaiLevel2* star = GetLingPaiStar(t.tokenId, card_level);
    if (!skill) return;
    // The skill's values grow with the superposition: 0.05 at superposition 3 adds 0.15. The merge
    // and star extras below are added once, whatever the superposition.
    ParseAttrValue(skill->sparam, ps2, static_cast<float>(t.superposition));
    // An extra counts when its type equals the skill's. Without this return, a skill with no type
    // would match rows that have no type either.
    if (skill->stype.empty()) return;
    if (merge && merge->synthesisStype == skill->stype) ParseAttrValue(merge->synthesisSparam, ps2, 1.0f);
    if (star && star->SparamStype == skill->stype) ParseAttrValue(star->StarsSparam, ps2, 1.0f);
}

// Adds to list and never clears it, so several sources can share one list. Pairs with fewer than
// two values and ids without an attribute row are passed over without a log.
void TowerLingPaiManager::ParseAttrValue(const TDIFs& v, AttrValues& list, float fact) {
    RW_PATCH_STATIC(TowerLingPaiManager, ParseAttrValue, v, list, fact);
    DataManager& dm = DataManager::Instance();
    for (const auto& pair : v) {
        if (!pair || pair->Length < 2) continue;
        if (const ::attribute* row = dm.GetAttrCfgById(pair->arg0)) list.push_back({row, pair->arg1 * fact});
    }
}

// Values of one row are summed before they reach the table: 0.1 and 0.2 on a factor row give 1.3,
// where applying them one by one would give 1.1 * 1.2 = 1.32.
void TowerLingPaiManager::UpdateAttrs(TowerHero& hero, AttrTable& param, const AttrValues& attrs) {
    RW_PATCH_STATIC(TowerLingPaiManager, UpdateAttrs, hero, param, attrs);
    // Sums per row in first-seen order; a factor row starts at 1.
    std::vector<std::pair<const ::attribute*, float>> sums;
    for (const AttrValue& a : attrs) {
        if (!a.attr) {
            engine::Debug::LogError(fmt::format("Error Att={}", a.value));
            continue;
        }
        // Rows are compared by address, so entries merge when they point to the same attribute
        // row.
        auto it = sums.begin();
        while (it != sums.end() && it->first != a.attr)
            ++it;
        if (it == sums.end()) it = sums.insert(sums.end(), {a.attr, a.attr->pkType == 1 ? 1.0f : 0.0f});
        it->second += a.value;
    }
    for (const auto& [row, c] : sums) {
        const auto mapped = Attr_Map.find(row->luakey);
        const AttrEnum key = mapped == Attr_Map.end() ? row->luakey : mapped->second;
        // A row mapped to None has no place in the hero's table. Its sum is kept under the hero
        // for GetEnemyMoveSpeed, and a later call for the same hero and row replaces it instead of
        // compounding it.
        if (key == AttrEnum::None) {
            dic_global[&hero].insert_or_assign(row->luakey, c);
        } else if (row->pkType == 1) {
            // A missing attribute starts at 1 here and at 0 in the branch below, so the first
            // value is stored as it is.
            auto [it, added] = param.try_emplace(key, 1.0f);
            it.value() = it->second * c;
        } else {
            auto [it, added] = param.try_emplace(key, 0.0f);
            it.value() = it->second + c;
        }
    }
}

// Multiplies the speed factors of all heroes in dic_global; a hero without a TDsp value changes
// nothing. With factors 0.9 and 0.8 a speed of 5 becomes 3.6.
float TowerLingPaiManager::GetEnemyMoveSpeed(float v) {
    RW_PATCH_STATIC(TowerLingPaiManager, GetEnemyMoveSpeed, v);
    float factor = 1.0f;
    for (const auto& [hero, values] : dic_global)
        if (auto it = values.find(AttrEnum::TDsp); it != values.end()) factor *= it->second;
    return factor * v;
}

// dic_global is keyed by the hero's address, so this must run when a hero leaves. Otherwise their
// factor keeps acting on the enemies, and a new hero at the same address would inherit it.
void TowerLingPaiManager::RemoveHero(TowerHero& towerHero) {
    RW_PATCH_STATIC(TowerLingPaiManager, RemoveHero, towerHero);
    dic_global.erase(&towerHero);
}
