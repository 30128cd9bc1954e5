/*
 * Reads the rows of two buffs and applies them: one starts a watch over attributes, the other
 * changes a spec value on each target. The watch goes in a single call to the caster's
 * BuffManager, together with the units that passed the tests, so it is held by the caster and not
 * by the targets. The spec value is written straight to the unit's dictionary, with no manager,
 * time or undo involved here.
 */
#include "battle/buffs/buff_monitor.h"

#include <stdexcept>
#include <string>

#include "battle/buffs/buff_manager.h"
#include "battle/buffs/buff_value_cells.h"
#include "battle/skills/skill_releaser.h"
#include "battle/units/i_character.h"
#include "config/generated/records/buff.h"
#include "foundation/base/text_parse.h"
#include "foundation/patch/patch_hook.h"
#include "util/observer_dictionary.h"

// ---- parse records

void MonitorAttribute::Parse::Init(const ::buff& row) {
    for (std::string_view entry : BuffCells::Pieces(row.Attr1, '&')) {
        const auto texts = BuffCells::Pieces(entry, '|');
        if (texts.size() < 5) throw std::invalid_argument("Attr1: a watch entry of fewer than five texts");
        // The range: two numbers joined by "-" (a sign of the first is no joint).
        const std::size_t joint = texts[0].find('-', 1);
        if (joint == std::string_view::npos) throw std::invalid_argument("Attr1: a range without \"-\"");
        MonitorAttributeData data;
        // The search began at index 1, so "-5-10" splits at its second "-" into -5 and 10.
        data.IntervalStart = Rw::Tool::ParseSingle(texts[0].substr(0, joint));
        data.IntervalEnd = Rw::Tool::ParseSingle(texts[0].substr(joint + 1));
        // Reading stops at the first entry whose end is below its start.
        if (data.IntervalEnd < data.IntervalStart) break;
        // Entries read before that stop stay in _userData; later ones are not even checked for
        // five texts.
        data.BuffId = Rw::Tool::ParseInt32(texts[1]);
        data.AttributeName = BuffCells::Attr(texts[2]);
        data.MoType = Rw::Tool::ParseInt32(texts[3]);
        data.CD = Rw::Tool::ParseSingle(texts[4]);
        data.IsHp = data.AttributeName == AttrEnum::hpBase;
        _userData.push_back(data);
    }
    _intervalTime = Rw::Tool::ParseSingle(row.Attr2);
    // The fallback is the largest 32-bit signed number.
    userCount = BuffCells::IntOr(row.Attr3, 2147483647);
}

void ChangeSpecValue::Parse::Init(const ::buff& row) {
    spec1Key = BuffCells::Attr(row.Attr1);
    prop = Rw::Tool::ParseSingle(row.Attr2);
    value = Rw::Tool::ParseSingle(row.Attr3);
}

// ---- effect classes

void MonitorAttribute::OnApplyBuff(std::int32_t skillId) {
    RW_PATCH(MonitorAttribute, OnApplyBuff, skillId);
    const auto p = GetBuffParams<Parse>();
    if (!p || IsInert() || buffTargets().empty()) return;
    Units watched;
    const Units targets = buffTargets();
    for (ICharacter* unit : targets) {
        if (!unit || GetRandom()) continue;
        watched.push_back(unit);
        // Sent before the caster is tested, so targets are notified even when a return below
        // starts no watch.
        if (::SkillReleaser* releaser = unit->SkillReleaser())
            releaser->NotifyToleranceBuff(skillId, GetBuffId(), mBuffCaster());
    }
    if (watched.empty()) return;
    auto* caster = dynamic_cast<ICharacter*>(mBuffCaster());
    BuffManager* manager = caster ? caster->MBuffManager() : nullptr;
    if (!manager) return;
    manager->MonitorAttribute(skillId, GetBuffId(), buffRecoverTime(), p->_intervalTime, p->_userData,
                              watched, mEffectId(), p->userCount);
}

void ChangeSpecValue::OnApplyBuff(std::int32_t skillId) {
    RW_PATCH(ChangeSpecValue, OnApplyBuff, skillId);
    const auto p = GetBuffParams<Parse>();
    if (!p || IsInert()) return;
    const Units targets = buffTargets();
    for (ICharacter* unit : targets) {
        // GetRandom comes before BDead, so it is called for dead units too, but not for null ones.
        if (!unit || unit->IsNull() || GetRandom() || unit->BDead()) continue;
        ObserverDictionary& values = unit->CharacterSpecValueDict();
        float present = 0.0f;
        // A present 200 with prop 0.5 and value 10 becomes 110. An absent key gets value alone, as
        // there is nothing for prop to scale.
        if (values.TryGetValue(p->spec1Key, present))
            values.Set(p->spec1Key, p->value + p->prop * present);
        else
            values.Set(p->spec1Key, p->value);
    }
}
