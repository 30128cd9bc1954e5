// The tower hero's attributes (the tower formula over the base assembly), its point's tokens and its
// sync record.
#include <algorithm>
#include <cmath>
#include <string>

#include "battle/buffs/buff_manager.h"
#include "config/generated/records/TDSynthesis.h"
#include "config/generated/records/hero_tower.h"
#include "foundation/patch/patch_hook.h"
#include "modes/tower/tower_defense_manager.h"
#include "modes/tower/tower_detail.h"
#include "modes/tower/tower_hero.h"
#include "modes/tower/tower_ling_pai_manager.h"
#include "modes/tower/tower_point.h"
#include "platform/base/debug_log.h"
#include "platform/core/transform.h"
#include "util/p.h"

namespace {

// The attributes the buffs recompute after the tower formula, in this order.
const AttrEnum kRefreshed[] = {AttrEnum::attBase,      AttrEnum::atkSpeedAdd,
                               AttrEnum::atkSpeedBuff, AttrEnum::baneAtk,
                               AttrEnum::fireAtk,      AttrEnum::iceAtk,
                               AttrEnum::rayAtk,       AttrEnum::soilAtk,
                               AttrEnum::criProp,      AttrEnum::doubleCritHurtProp,
                               AttrEnum::hitProp};

// The names of TowerHero::keys, in its order.
const char* const kKeyNames[] = {"attBase", "defBase", "hpBase", "iceAtk",  "rayAtk",  "fireAtk", "soilAtk",
                                 "baneAtk", "iceDef",  "rayDef", "fireDef", "soilDef", "baneDef"};

std::string Vec(engine::Vector3 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

}  // namespace

// With v 100, add 20, power 1 and card 0.5 the result is 120 * 1.5 = 180. A negative sum under a
// fractional power gives NaN and a large power can overflow to infinity; both return false and
// leave out untouched, so the caller's preset value survives.
bool TowerFormula::Apply(float v, float add, float power, float card, float& out) {
    const float result = std::pow(v + add, power) * (card + 1.0f);
    if (!std::isfinite(result)) return false;
    out = result;
    return true;
}

// The base assembly has to run first because the formula writes its results over its own inputs.
// Calling UpdateTowerAttr twice on the same table would compound: with add 0, power 1 and card
// 0.5, 100 becomes 150 and then 225.
void TowerHero::UpdateFightAttrs() {
    RW_PATCH(TowerHero, UpdateFightAttrs);
    Hero::UpdateFightAttrs();
    UpdateTowerAttr();
}

// One flag covers every reason, so after the first report a skip for a different reason stays
// silent too.
void TowerHero::ReportSkipped(const std::string& why) {
    if (m_reportedSkip) return;
    m_reportedSkip = true;
    P::LogError("TowerHero.UpdateTowerAttr skipped for " + Name() + ": " + why);
}

void TowerHero::UpdateTowerAttr() {
    RW_PATCH(TowerHero, UpdateTowerAttr);
    // The level and card rows come from the related hero when it is alive, otherwise from this
    // hero. Morale, model id and the level handed to the token step further down are still this
    // hero's own.
    TowerHero* source = releation_hero.Get();
    if (!source) source = this;
    // A clone or a deformed form stands for its source, and on its source's point.
    TowerPoint* point = tp ? tp : source->tp;
    // All lookups are checked before the first write, so a skipped update leaves the table exactly
    // as the base assembly filled it, never half converted. A skip also leaves out the copy, buff
    // and speed steps at the end.
    if (!ht || !source->ht) return ReportSkipped("no hero_tower row");
    const TDSynthesis* level = TowerDefenseManager::GetAttr(source->tower_level());
    if (!level)
        return ReportSkipped("no TDSynthesis row for tower level " + std::to_string(source->tower_level()));
    const TDSynthesis* card = TowerDefenseManager::GetCardAttr(source->ht->Id);
    if (!card) return ReportSkipped("no TDSynthesis card row for hero " + std::to_string(source->ht->Id));
    if (!point) return ReportSkipped("no tower point");

    AttrTable& init = *dictAttrsInitData;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const AttrEnum k = keys[i];
        float& v = init[k];
        // Health has its own pair of level columns and its own card column; the other twelve keys
        // share the attribute columns.
        const bool hp = k == AttrEnum::hpBase;
        float out = v;
        const bool finite =
            hp ? TowerFormula::Apply(v, level->Hpattribute1, level->Hpattribute, card->Hpattribute, out)
               : TowerFormula::Apply(v, level->attribute1, level->attribute, card->attribute, out);
        if (finite) {
            v = out;
            continue;
        }
        // The base value stands; each row and attribute is reported once per hero.
        const std::pair<std::int32_t, AttrEnum> key{level->id, k};
        // The key holds the level row's id, so a hero that moves to another row can report the
        // same attribute again.
        if (std::find(m_reportedFormula.begin(), m_reportedFormula.end(), key) == m_reportedFormula.end()) {
            m_reportedFormula.push_back(key);
            P::LogError("TowerHero.UpdateTowerAttr: TDSynthesis row " + std::to_string(level->id) +
                        " gives no finite " + kKeyNames[i] + " for " + Name() + "; the base value is kept");
        }
    }
    // Morale rise is set straight from the hero's row and does not go through the formula.
    init[AttrEnum::moraleRise] = ht->morale;
    const std::int32_t modelId = ModelId();
    // Tokens get the table after the formula and before CopyAttrData, so whatever they change in
    // it is not raised to the level's power.
    TowerLingPaiManager::UpdateTokenParam(*this, init, modelId, tower_level(),
                                          TowerDefenseManager::GetCardLevel(modelId), point->index);
    tower_detail::FireValues("TowerUpdateTokenParam", this, point);
    CopyAttrData(init);
    // The refresh follows the copy so that buffs work on the new values. It includes both attack
    // speed attributes, which is why the two speed resets come last; resetting earlier would use
    // speeds from before the refresh.
    if (BuffManager* buffs = mBuffManager.get())
        for (AttrEnum k : kRefreshed)
            buffs->RefreshAttr(k);
    ResetSpeed();
    ResetAnimationSpeed();
}

// A hero without a point asks with index -1. Effects are played on every call, while the
// attributes are rebuilt only on request, since that repeats the whole base assembly.
void TowerHero::UpdateTokens(bool updateattr) {
    RW_PATCH(TowerHero, UpdateTokens, updateattr);
    const std::int32_t index = tp ? tp->index : -1;
    const auto* tokens = TowerLingPaiManager::GetSPTokens(index);
    engine::Debug::Log("Buff--------------- UpdateTokens=" + std::to_string(index) + "," +
                       std::to_string(tokens ? tokens->size() : 0));
    UpdateTokenEffect(tokens);
    if (updateattr) UpdateFightAttrs();
}

void TowerHero::UpdateTokenEffect(const std::vector<std::shared_ptr<TokenInfoSP>>* tokens) {
    RW_PATCH(TowerHero, UpdateTokenEffect, tokens);
    if (!tokens) return;
    for (const auto& token : *tokens) {
        if (!token) continue;
        engine::Debug::Log("Buff--------------- UpdateTokenEffect=" + std::to_string(token->tokenId) + "," +
                           Vec(Position()));
        token->PlayEffect(Transform());
    }
}

nlohmann::ordered_json TowerHero::SyncData(std::int32_t index) {
    RW_PATCH(TowerHero, SyncData, index);
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    out["index"] = index;
    out["cardId"] = card_id;
    out["heroId"] = ht ? ht->Id : 0;
    out["heroStar"] = tower_level();
    const float max = MaxHp();
    // The cast cuts the fraction: 400 of 1200 health gives 333. The check on max avoids dividing
    // by zero for a hero whose attributes are not set up, which is written as 0.
    out["hp"] = max > 0.0f ? static_cast<std::int32_t>(Hp() / max * 1000.0f) : 0;
    out["morale"] = Morale();
    out["tomb"] = is_tomb ? 1 : 0;
    return out;
}
