/*
 * Each effect class here has two halves. Parse::Init turns the text cells of a buff row into typed
 * values and throws on a cell it rejects; OnApplyBuff later fetches that record with
 * GetBuffParams, returns if there is none, and works on buffTargets(). CleanBuff and
 * StageExecution pass their timed part to a BuffManager, RepeatBuff spawns other buffs and applies
 * them in rounds, and Autocide computes and sets hit points itself.
 */
#include "battle/buffs/buff_stage.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "battle/buffs/buff_factory.h"
#include "battle/buffs/buff_manager.h"
#include "battle/buffs/buff_value_cells.h"
#include "battle/skills/skill_releaser.h"
#include "battle/units/i_character.h"
#include "config/data_manager.h"
#include "config/generated/records/buff.h"
#include "config/generated/records/skill.h"
#include "foundation/base/text_parse.h"
#include "foundation/patch/patch_hook.h"

// ---- parse records

void CleanBuff::Parse::Init(const ::buff& row) {
    cleanBuffRule = BuffCells::Kinds(row.Attr1);
    // Exact text match: "1" alone gives true, while an empty cell, "true" or "01" gives false.
    isGain = row.Attr2 == "1";
    cleanBuffNum = Rw::Tool::ParseInt32(row.Attr3);
    intervalTime = Rw::Tool::ParseSingle(row.Attr4);
}

void RepeatBuff::Parse::Init(const ::buff& row) {
    buffIds = BuffCells::Ints(row.Attr1);
    const std::vector<std::int32_t> mode = BuffCells::Ints(row.Attr2);
    // Ints drops empty pieces, so "1|" yields one value and throws here, while "0|3" gives
    // UserType 0 and UserCount 3.
    if (mode.size() < 2) throw std::invalid_argument("Attr2 \"" + row.Attr2 + "\" is not mode|count");
    UserType = mode[0];
    UserCount = mode[1];
    ListenerBuffId = BuffCells::Ints(row.Attr3);
    ListenerBuffType = BuffCells::Kinds(row.Attr4);
}

void StageExecution::Parse::Init(const ::buff& row) {
    endBuffs = BuffCells::Ints(row.Attr1);
    startBuffs = BuffCells::Ints(row.Attr2);
    // The presence of text decides, not its value: a cell holding "0" also sets the flag.
    IsHidePanl = !row.Attr3.empty();
    dieBuffs = BuffCells::Kinds(row.Attr4);
    const auto texts = BuffCells::Pieces(row.Attr5, '|');
    if (texts.size() < 2) throw std::invalid_argument("Attr5 \"" + row.Attr5 + "\" is not start|end");
    scaleData.start = Rw::Tool::ParseSingle(texts[0]);
    scaleData.end = Rw::Tool::ParseSingle(texts[1]);
    // The third piece is optional and scaling is on without it: "1|0.5" scales, "1|0.5|0" does
    // not.
    scaleData.isScale = texts.size() < 3 || Rw::Tool::ParseInt32(texts[2]) > 0;
    // An empty cell becomes 0, which OnApplyBuff treats as no cap on the targets.
    _maxValue = BuffCells::IntOr(row.Attr6, 0);
}

void Autocide::Parse::Init(const ::buff& row) {
    // With Attr1 empty, enValue keeps its default and OnApplyBuff does not consult it.
    noSpec1 = row.Attr1.empty();
    if (!noSpec1) {
        const std::int32_t mode = Rw::Tool::ParseInt32(row.Attr1);
        // Checked before the cast, so enValue holds one of the four modes that the switch in
        // OnApplyBuff handles.
        if (mode < 0 || mode > 3)
            throw std::invalid_argument("Attr1: " + row.Attr1 + " is no self-destruct mode");
        enValue = static_cast<AutocideType>(mode);
    }
    // The 0 default needs both cells empty. Once Attr1 names a mode, Attr2 goes through
    // ParseSingle, even for Kill, which does not use the value.
    value = noSpec1 && row.Attr2.empty() ? 0.0f : Rw::Tool::ParseSingle(row.Attr2);
}

// ---- effect classes

void CleanBuff::OnApplyBuff(std::int32_t skillId) {
    RW_PATCH(CleanBuff, OnApplyBuff, skillId);
    const auto p = GetBuffParams<Parse>();
    if (!p || IsInert()) return;
    const Units targets = buffTargets();
    for (ICharacter* unit : targets)
        if (BuffManager* manager = unit ? unit->MBuffManager() : nullptr)
            manager->CleanBuff(GetBuffId(), buffRecoverTime(), mEffectId(), p->cleanBuffRule, p->isGain,
                               p->cleanBuffNum, p->intervalTime);
}

void RepeatBuff::OnApplyBuff(std::int32_t skillId) {
    RW_PATCH(RepeatBuff, OnApplyBuff, skillId);
    const auto p = GetBuffParams<Parse>();
    const ::skill* row = DataManager::Instance().GetSkillById(skillId);
    ICaster* caster = mBuffCaster();
    if (!p || !row || !caster) return;
    // The templates belong to one application; without the clear, a second one would also apply
    // those of the first.
    mTemplateBuffs.clear();
    for (std::int32_t id : p->buffIds) {
        std::shared_ptr<Buff> buff =
            BuffFactory::SpawnBuff(id, caster, row->Form.get(), row->CenterPoint.get(), false);
        // A failed spawn ends the list but keeps what came before: for ids 5|6|7 with 6 failing,
        // just 5 is applied.
        if (!buff) break;
        buff->SetRangeTargets(nullptr, caster->Position(), caster->Forward(), caster->Right(),
                              caster->IsHuangUpMode());
        mTemplateBuffs.push_back(std::move(buff));
    }
    const Units targets = buffTargets();
    // The starting count is the size of the target list or the fixed UserCount; the listener lists
    // below can replace it.
    std::int32_t count = p->UserType == static_cast<std::int32_t>(UserType::UserTargetCount)
                             ? static_cast<std::int32_t>(targets.size())
                             : p->UserCount;
    // With no targets the listeners are skipped, so a fixed UserCount still applies the templates
    // that many times.
    if (!targets.empty()) {
        // Counts units, not matches: a unit holding two of the listed kinds adds one. Null or
        // destroyed units and those without a manager add nothing.
        auto carrying = [&](auto&& holds) {
            std::int32_t n = 0;
            for (ICharacter* unit : targets)
                if (BuffManager* m = unit && !unit->IsNull() ? unit->MBuffManager() : nullptr)
                    if (holds(*m)) ++n;
            return n;
        };
        if (!p->ListenerBuffType.empty())
            count = carrying([&](BuffManager& m) {
                return std::any_of(p->ListenerBuffType.begin(), p->ListenerBuffType.end(),
                                   [&](BuffTypeEnum type) { return m.mBuffList.contains(type); });
            });
        // Runs after the kind listener and overwrites its result. If two targets carry a listed
        // kind and one carries a listed id, the count is 1; with no carrier it is 0 and nothing is
        // applied.
        if (!p->ListenerBuffId.empty())
            count = carrying([&](BuffManager& m) {
                return std::any_of(p->ListenerBuffId.begin(), p->ListenerBuffId.end(),
                                   [&](std::int32_t id) { return m.mBuffListById.contains(id); });
            });
    }
    // The loop walks its own copy, whose shared pointers keep the buffs alive even if an ApplyBuff
    // leads back here and clears mTemplateBuffs.
    const std::vector<std::shared_ptr<Buff>> templates = mTemplateBuffs;
    // Whole rounds, not one buff at a time: templates A and B with count 2 go A, B, A, B.
    for (std::int32_t i = 0; i < count; ++i)
        for (const auto& buff : templates)
            buff->ApplyBuff(skillId, false);
}

void StageExecution::OnApplyBuff(std::int32_t skillId) {
    RW_PATCH(StageExecution, OnApplyBuff, skillId);
    const auto p = GetBuffParams<Parse>();
    ICharacter* owner = GetOwnerCharacter();
    if (!p || !owner || IsInert()) return;
    // Comes before the loop adds units under the same buff id, and happens even when no target is
    // found afterwards.
    owner->OnRemoveChacheByPigsys(GetBuffId());
    const Units targets = buffTargets();
    if (targets.empty() && p->_maxValue <= 0) return;
    // The cap limits how many targets are looked at, not how many are taken. With a cap of 3 and
    // five targets, if the first is already held, at most two are taken, as null and skipped
    // entries use up the cap.
    const std::size_t examine =
        std::min(targets.size(), p->_maxValue > 0 ? static_cast<std::size_t>(p->_maxValue) : targets.size());
    bool taken = false;
    for (std::size_t i = 0; i < examine; ++i) {
        ICharacter* unit = targets[i];
        if (!unit) continue;
        BuffManager* m = unit->MBuffManager();
        // A unit already under this kind is left alone; one without a manager cannot be checked
        // and is taken.
        if (m && m->TryGetBuffTypeByBuffList(BuffTypeEnum::StageExecution)) continue;
        owner->OnAddChacheByPigsys(GetBuffId(), unit);
        taken = true;
        if (p->IsHidePanl) unit->HideHpPanel();
        if (::SkillReleaser* releaser = unit->SkillReleaser())
            releaser->NotifyToleranceBuff(skillId, GetBuffId(), mBuffCaster());
    }
    // The wait starts once per application, on the owner's manager rather than the targets', and
    // not at all if every examined unit was skipped.
    if (!taken) return;
    if (BuffManager* manager = owner->MBuffManager())
        manager->WaitExecute(skillId, GetBuffId(), buffRecoverTime(), mEffectId(), p->endBuffs, p->startBuffs,
                             p->IsHidePanl, p->dieBuffs, p->scaleData);
}

void Autocide::OnApplyBuff(std::int32_t skillId) {
    RW_PATCH(Autocide, OnApplyBuff, skillId);
    const auto p = GetBuffParams<Parse>();
    if (!p || IsInert()) return;
    const Units targets = buffTargets();
    for (ICharacter* unit : targets) {
        if (!unit || unit->IsNull()) continue;
        const float hp = unit->Hp();
        float next = 0.0f;
        if (!p->noSpec1) {
            // With 400 of 1000 hit points, DamgeMaxProHp at 0.3 leaves 100, DamgeCurProHp at 0.3
            // leaves 280 and DamgeVauleHp at 150 leaves 250. Without a mode, next stays 0, as for
            // Kill.
            switch (p->enValue) {
                case AutocideType::Kill:
                    next = 0.0f;
                    break;
                case AutocideType::DamgeMaxProHp:
                    next = hp - unit->MaxHp() * p->value;
                    break;
                case AutocideType::DamgeCurProHp:
                    next = hp - hp * p->value;
                    break;
                case AutocideType::DamgeVauleHp:
                    next = hp - p->value;
                    break;
            }
        }
        // Never below 0; a unit brought to 0 goes down its death path (no damage event).
        next = std::max(next, 0.0f);
        // A unit already at 0 gets no update and no second death, though its panel is still shown
        // below.
        if (hp > 0.0f) {
            if (!p->noSpec1 && p->enValue == AutocideType::DamgeVauleHp) unit->SetHp(next);
            unit->UpdateHp(next);
            // BDead is read after UpdateHp, so a unit that the update itself has marked dead is
            // not sent to GotoDie again.
            if (next <= 0.0f && !unit->BDead()) unit->GotoDie(true, true);
        }
        unit->ShowHpPanel();
    }
}
