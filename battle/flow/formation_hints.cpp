// FightTeam: the row and column buff hints. A hero whose skills act on the
// friendly units in given rows and columns shows, on the plates of those slots,
// the "up" effect of its related buff when it is put down and the "down" effect
// when it is picked up. Rows and columns are counted on the configured grid
// width (GameCtrl.verticalSlotNum), the rule the heroes' own row and column
// use.
#include <array>
#include <string>
#include <string_view>

#include "battle/flow/fight_team.h"
#include "battle/flow/game_ctrl.h"
#include "battle/flow/grid_template.h"
#include "battle/flow/slot.h"
#include "battle/flow/slot_effects.h"
#include "battle/targeting/fast_find_target_mgr_extend.h"
#include "battle/targeting/form_type.h"
#include "battle/units/attr_steps.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/hero.h"
#include "battle/units/i_audio_links.h"
#include "config/data_manager.h"
#include "config/generated/records/buff.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/skill.h"
#include "platform/core/coroutine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "util/p.h"

namespace {

// The unit id a soldier kind selects (0: any unit); none above Fly.
constexpr std::array<std::int32_t, 6> kKindTargets{0, 111, 121, 131, 141, 151};

// Seconds before ResetBuffSFX lets the "formation_enhance" sound play again.
constexpr float kBuffSoundReset = 0.5f;
// Seconds BuffTimeoutRoutine waits before it takes the shown effects off.
constexpr float kBuffTimeout = 0.5f;
constexpr std::int32_t kSelectSoundId = 1104;
constexpr float kSelectSoundVolume = 0.65f;

// The number of slots in a row, used to turn a slot id into a cell. Without a controller, or with
// a count of 0 or less, it is 5, so the result is always positive.
std::int32_t GridWidth() {
    const GameCtrl* ctrl = GameCtrl::Instance();
    return ctrl && ctrl->verticalSlotNum > 0 ? ctrl->verticalSlotNum : 5;
}

// The buff row's attribute to (up effect, down effect); both empty for any
// other.
std::pair<std::string, std::string> EffectsOf(std::int32_t buffId) {
    // A missing row gives two empty names, the same answer as an attribute outside the table.
    const ::buff* row = DataManager::Instance().GetBuffById(buffId);
    if (!row) return {};
    static constexpr std::array<std::array<std::string_view, 3>, 4> kTable{{
        {"hpBase", "Eff_buff_sm", "Eff_buff_smdown"},
        {"defBase", "Eff_buff_def", "Eff_buff_defdown"},
        {"attBase", "Eff_buff_gongji", "Eff_buff_gongjidown"},
        {"criProp", "Eff_buff_cri", "Eff_buff_cridown"},
    }};
    // Only the row's first attribute counts. With Attr1 "defBase" the pair is "Eff_buff_def" and
    // "Eff_buff_defdown".
    for (const auto& entry : kTable)
        if (row->Attr1 == entry[0]) return {std::string(entry[1]), std::string(entry[2])};
    return {};
}

}  // namespace

std::string FightTeam::FindBuffTypeToEffect(std::int32_t buffId) {
    RW_PATCH(FightTeam, FindBuffTypeToEffect, buffId);
    return EffectsOf(buffId).first;
}

// Returns the second name of the pair, the down effect: "Eff_buff_smdown" for a buff on "hpBase".
std::string FightTeam::FindBuffTypeToEffectUp(std::int32_t buffId) {
    RW_PATCH(FightTeam, FindBuffTypeToEffectUp, buffId);
    return EffectsOf(buffId).second;
}

// Sets the two effect names that the CheckSoldierBuffByHero methods read afterwards. An id below 1
// stands for no related buff and empties both, so the names of an earlier hero do not linger.
void FightTeam::FindSkillsTargetsToBuff2(std::int32_t buffBuffId) {
    RW_PATCH(FightTeam, FindSkillsTargetsToBuff2, buffBuffId);
    if (buffBuffId < 1) {
        buffType.clear();
        buffDownType.clear();
        return;
    }
    buffType = FindBuffTypeToEffect(buffBuffId);
    buffDownType = FindBuffTypeToEffectUp(buffBuffId);
}

void FightTeam::FindSkillsTargetsToBuff(const std::string& skills, std::set<std::int32_t>& list,
                                        Hero* heroScript, char separtor) {
    RW_PATCH(FightTeam, FindSkillsTargetsToBuff, skills, list, heroScript, separtor);
    std::vector<std::string_view> parts;
    std::string_view rest = skills;
    // Collects the pieces before each separator; the piece after the last one is added below the
    // loop, so even an empty text yields one part.
    for (std::size_t at; (at = rest.find(separtor)) != std::string_view::npos; rest.remove_prefix(at + 1))
        parts.push_back(rest.substr(0, at));
    parts.push_back(rest);
    std::int32_t id = 0;
    if (parts.size() > 2) {
        // The buff id is the third part with a 1 appended: from "5|7|20" split at '|' it is 201.
        // Fewer than three parts leave the id at 0, which clears both names.
        const std::string text = std::string(parts[2]) + "1";
        try {
            std::size_t used = 0;
            const long long value = std::stoll(text, &used);
            // The whole text must be a number that fits 32 bits; "2x1" stops after one character
            // and keeps id 0.
            if (used == text.size() && value >= INT32_MIN && value <= INT32_MAX)
                id = static_cast<std::int32_t>(value);
        } catch (const std::exception&) {
            id = 0;  // not an integer: no buff
        }
    }
    FindSkillsTargetsToBuff2(id);
}

void FightTeam::CheckRowAndColumn(const FormType& mFormType, std::int32_t targetIdIndex,
                                  std::set<std::int32_t>& list, Hero* heroScript) {
    RW_PATCH(FightTeam, CheckRowAndColumn, mFormType, targetIdIndex, list, heroScript);
    // The index comes from a SoldierKind, and kinds beyond the table select nobody.
    if (targetIdIndex < 0 || targetIdIndex >= static_cast<std::int32_t>(kKindTargets.size()) || !heroScript)
        return;
    const std::int32_t target = kKindTargets[static_cast<std::size_t>(targetIdIndex)];
    const std::int32_t r0 = heroScript->skillRow;
    const std::int32_t c0 = heroScript->skillColumn;
    const std::int32_t width = GridWidth();
    // An offset is relative to the hero's own row or column: a hero in row 1 with offset 1 reaches
    // row 2. The special all-value matches any row or column.
    auto matches = [](const std::vector<std::int32_t>& offsets, std::int32_t own, std::int32_t at) {
        for (std::int32_t o : offsets)
            if (o == FormType::kAllRowsOrColumns || own + o == at) return true;
        return false;
    };
    // Slot ids start at 1 and list positions at 0, hence d - 1. The order of the walk does not
    // affect the result, since the set sorts its ids.
    for (std::int32_t d = static_cast<std::int32_t>(teamData.size()); d >= 1; --d) {
        // Target 0 lets any entry through, even one without a unit; slots without a model are
        // dropped later by the status check.
        if (target != 0 && teamData[static_cast<std::size_t>(d - 1)]._soldierId != target) continue;
        const AttrSteps::SlotCell cell = AttrSteps::SlotToCell(d, width);
        if (matches(mFormType.rows, r0, cell.row) && matches(mFormType.columns, c0, cell.column))
            list.insert(d);
    }
}

void FightTeam::FindBuffTargets(const TDSkillForm* form,
                                const std::vector<std::unique_ptr<TDBuffTime>>& buffTime,
                                std::set<std::int32_t>& list, Hero* heroScript) {
    RW_PATCH(FightTeam, FindBuffTargets, form, buffTime, list, heroScript);
    // Only the first buff of the skill decides the targets; later ones are not looked at.
    if (buffTime.empty() || !buffTime.front()) return;
    const ::buff* row = DataManager::Instance().GetBuffById(buffTime.front()->id);
    if (!row) {
        P::LogWarning("buf == null");
        return;
    }
    const TDSkillFindTagetRange* range = row->FindTargetRange.get();
    if (!range || range->_targetSoldierKind.empty()) {
        P::LogWarning("buff FindTargetRange 配错");
        return;
    }
    // Buffs aimed at any camp but the friendly one give no hint on the player's own slots.
    if (range->_targetCampType != SkillTargetCampType::Friend) return;
    const FormType formType = FastFindTargetMgrExtend::ParseFormType(form);
    for (GlobalData::SoldierKind kind : range->_targetSoldierKind)
        CheckRowAndColumn(formType, static_cast<std::int32_t>(kind), list, heroScript);
}

void FightTeam::FindSkillsTargets(const std::vector<std::int32_t>* skills, std::set<std::int32_t>& list,
                                  Hero* heroScript) {
    RW_PATCH(FightTeam, FindSkillsTargets, skills, list, heroScript);
    if (!skills) return;
    for (std::int32_t id : *skills) {
        const ::skill* row = DataManager::Instance().GetSkillById(id);
        // Skills without a form, or with any other form than rows and columns, are passed over, so
        // the form handed on is never null.
        if (!row || !row->Form || row->Form->mActionFormType != ActionFormType::RowAndColumn) continue;
        FindBuffTargets(row->Form.get(), row->buffTime, list, heroScript);
    }
}

// Adds the slots reached by the hero on slotId to list and sets the effect names from the hero's
// related buff. Each early return leaves both list and names as they were, so several calls can
// fill one set.
void FightTeam::FindHeroBuffTargets(std::int32_t slotId, std::set<std::int32_t>& list) {
    RW_PATCH(FightTeam, FindHeroBuffTargets, slotId, list);
    if (slotId < 1 || slotId > static_cast<std::int32_t>(teamData.size())) return;
    const SlotData& e = teamData[static_cast<std::size_t>(slotId - 1)];
    // Ids under 200, the soldier ids 111 to 151 among them, have no hero hints.
    if (e._soldierId < 200) return;
    if (e.id < 1 || static_cast<std::size_t>(e.id) > slotTemplate.size()) return;
    const GridTemplate* t = slotTemplate[static_cast<std::size_t>(e.id - 1)].get();
    engine::Transform* root = t ? t->modelTran.Get() : nullptr;
    if (!root || root->ChildCount() < 1) return;
    // The live Hero is needed for its skillRow and skillColumn; it sits on the first child of the
    // slot's model node.
    Hero* hero = FastCasterCacheExtend::FastGetCache<Hero>(root->GetChild(0)->GetGameObject());
    if (!hero) return;
    const std::int32_t unitId = e._soldierId;
    const ::hero* row = DataManager::Instance().GetHeroById(unitId, 0, false);
    if (!row) return;
    FindSkillsTargets(&row->skills, list, hero);
    // Skills added by the model count as well as those in the hero's own row.
    const std::vector<std::int32_t> extra = GetModelAddSkillSingle(unitId, 0);
    FindSkillsTargets(&extra, list, hero);
    FindSkillsTargetsToBuff2(row->effectRelated);
}

namespace {

// Plays the buff effect on the slot's plate unless it is there already; an
// effect arriving after the shown generation changed goes straight back.
void ShowBuffEffect(FightTeam& team, ::Slot& slot, GridTemplate& t, const std::string& name) {
    if (SlotEffects::Find(t.slotMesh.Get(), name)) return;
    // The number is captured now and compared on arrival. An effect asked for at generation 5 that
    // arrives at 6 is recycled, as it also is when the team has gone.
    const std::int32_t generation = team.BuffParticalShowIndex;
    engine::Ref<FightTeam> self(&team);
    slot.PlayEffect(name, false, [self, generation, name](engine::GameObject* effect) {
        if (!self || self->BuffParticalShowIndex != generation) SlotEffects::Recycle(effect, name);
    });
}

}  // namespace

void FightTeam::ResetBuffSFX() {
    RW_PATCH(FightTeam, ResetBuffSFX);
    m_isPlayingBuffSFX = false;
}

// Shows the up effect on every slot reached by the heroes of the two slots. One set gathers both,
// so a slot reached by both is handled once.
void FightTeam::CheckSoldierBuffByHero(std::int32_t slotId1, std::int32_t slotId2) {
    RW_PATCH(FightTeam, CheckSoldierBuffByHero, slotId1, slotId2);
    std::set<std::int32_t> targets;
    FindHeroBuffTargets(slotId1, targets);
    FindHeroBuffTargets(slotId2, targets);
    for (std::int32_t d : targets) {
        if (static_cast<std::size_t>(d) > slotTemplate.size() ||
            !slotTemplate[static_cast<std::size_t>(d - 1)])
            continue;
        GridTemplate& t = *slotTemplate[static_cast<std::size_t>(d - 1)];
        ::Slot* slot = t.slot.Get();
        if (!slot || slot->status != static_cast<std::int32_t>(GlobalData::SlotStaus::HasModel)) continue;
        // Without an up effect the slot gets only the select sound.
        if (buffType.empty()) {
            BattleLinks::Audio().Play(kSelectSoundId, kSelectSoundVolume, nullptr);
            continue;
        }
        // A plate that already shows the effect is skipped together with its sound.
        if (SlotEffects::Find(t.slotMesh.Get(), buffType)) continue;
        ShowBuffEffect(*this, *slot, t, buffType);
        // The first new effect plays the enhance sound and blocks it for half a second; further
        // slots in that time get the select sound.
        if (!m_isPlayingBuffSFX) {
            m_isPlayingBuffSFX = true;
            BattleLinks::Audio().PlaySound("formation_enhance", 1.0f);
            Invoke("ResetBuffSFX", kBuffSoundReset, [this] { ResetBuffSFX(); });
        } else {
            BattleLinks::Audio().Play(kSelectSoundId, kSelectSoundVolume, nullptr);
        }
    }
}

void FightTeam::CheckSoldierBuffByHeroUp(std::int32_t slotId1, std::int32_t slotId2) {
    RW_PATCH(FightTeam, CheckSoldierBuffByHeroUp, slotId1, slotId2);
    std::set<std::int32_t> targets;
    FindHeroBuffTargets(slotId1, targets);
    FindHeroBuffTargets(slotId2, targets);
    // Without a down effect nothing is shown and no sound plays.
    if (buffDownType.empty()) return;
    for (std::int32_t d : targets) {
        if (static_cast<std::size_t>(d) > slotTemplate.size() ||
            !slotTemplate[static_cast<std::size_t>(d - 1)])
            continue;
        GridTemplate& t = *slotTemplate[static_cast<std::size_t>(d - 1)];
        ::Slot* slot = t.slot.Get();
        if (!slot || slot->status != static_cast<std::int32_t>(GlobalData::SlotStaus::HasModel)) continue;
        ShowBuffEffect(*this, *slot, t, buffDownType);
        if (!m_isPlayingBuffSFX) {
            m_isPlayingBuffSFX = true;
            BattleLinks::Audio().PlaySound("formation_enhance", 1.0f);
            Invoke("ResetBuffSFX", kBuffSoundReset, [this] { ResetBuffSFX(); });
        }
    }
}

void FightTeam::StopBuffParticalTimeout() {
    RW_PATCH(FightTeam, StopBuffParticalTimeout);
    // Any change of the number makes effects still on their way outdated. It wraps from 11 to 1,
    // and since 1 is followed by 2 the new number always differs from the old.
    BuffParticalShowIndex = BuffParticalShowIndex > 10 ? 1 : BuffParticalShowIndex + 1;
    ClearSlotEffects(false, false);
    // Stops a pending timeout, which would otherwise clear the effects once more later.
    if (mBuffParticalTimeout.IsRunning()) StopCoroutine(mBuffParticalTimeout);
}

namespace {

engine::Coroutine BuffTimeoutRoutine(engine::Ref<FightTeam> team) {
    auto wait = engine::WaitForSeconds(kBuffTimeout);
    co_await wait;
    // The team may have gone during the wait, so the handle is read only afterwards.
    FightTeam* t = team.Get();
    if (!t) co_return;
    // The number moves on before the clearing, so effects that arrive later are recycled and not
    // left on a cleared plate.
    t->BuffParticalShowIndex = t->BuffParticalShowIndex > 3000 ? 1 : t->BuffParticalShowIndex + 1;
    t->ClearSlotEffects(false, false);
}

}  // namespace

engine::Coroutine FightTeam::BuffParticalTimeout() {
    RW_PATCH(FightTeam, BuffParticalTimeout);
    // The routine holds a Ref and not this, which lets it notice the team's end.
    return BuffTimeoutRoutine(engine::Ref<FightTeam>(this));
}
