/*
 * Turns motion buff rows into numbers and passes them to the matching BuffManager operation of
 * each target, where the stepping itself is done. Init fills a Parse record from the text columns,
 * and OnApplyBuff fetches that record and gives up when there is none. Upspring keeps no record
 * and reads its single column on each use. The first five classes go through ApplyToTargets, which
 * supplies each target's manager and toughness, while the two flashes walk the target list
 * themselves. The registration at the end ties each class to the name it is created by.
 */
#include "battle/buffs/buff_motion.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "battle/buffs/buff_factory.h"
#include "battle/buffs/buff_manager.h"
#include "battle/units/i_caster.h"
#include "battle/units/i_character.h"
#include "config/generated/records/buff.h"
#include "foundation/base/text_parse.h"
#include "foundation/patch/patch_hook.h"
#include "util/splite_extend.h"

namespace {}  // namespace

// ---- parse records

void Repel::Parse::Init(const ::buff& row) {
    RepelDistance = Rw::Tool::ParseSingle(row.Attr1);
    speed = Rw::Tool::ParseSingle(row.Attr2);
    acceleration = Rw::Tool::ParseSingle(row.Attr3);
    directionControl = Rw::Tool::ParseInt32(row.Attr4);
}

void Subsidence::Parse::Init(const ::buff& row) {
    subsidenceSpeed = Rw::Tool::ParseSingle(row.Attr1);
    maxSubsidenceDistance = Rw::Tool::ParseSingle(row.Attr2);
    upSpeed = Rw::Tool::ParseSingle(row.Attr3);
}

void Drag::Parse::Init(const ::buff& row) {
    speed = Rw::Tool::ParseSingle(row.Attr1);
    minDistance = Rw::Tool::ParseSingle(row.Attr2);
    maxDistance = Rw::Tool::ParseSingle(row.Attr3);
    // Presence decides, not content: even the text "0" turns this on.
    isFloorReal = !row.Attr4.empty();
    // Emptying the list first keeps a second Init on the same record from appending the entries
    // twice.
    _radiusHight.clear();
    for (const auto& entry : SpliteExtend::SpliteAnd(row.Attr5)) {
        const SpliteExtend::Parts f = SpliteExtend::SpliteVerticalLine(entry);
        // Four fields are the minimum and further ones are ignored. The entry 1|2|0.5|90 gives
        // Radius 1, HigHt 2, Ratio 0.5 and Speed 90, and a shorter one rejects the row.
        if (f.size() < 4)
            throw std::invalid_argument("Attr5 entry \"" + std::string(entry) +
                                        "\" is not Radius|HigHt|Ratio|Speed");
        // The braces fill DragParameter by position, so the field order in that struct must stay
        // the order in the text.
        _radiusHight.push_back({Rw::Tool::ParseSingle(f[0]), Rw::Tool::ParseSingle(f[1]),
                                Rw::Tool::ParseSingle(f[2]), Rw::Tool::ParseSingle(f[3])});
    }
}

void Bramble::Parse::Init(const ::buff& row) {
    downAnimationFactor = Rw::Tool::ParseSingle(row.Attr1);
    downSpeedFactor = Rw::Tool::ParseSingle(row.Attr2);
    damageHpFactor = Rw::Tool::ParseSingle(row.Attr3);
    damageInterval = Rw::Tool::ParseSingle(row.Attr4);
}

void Flash1::Parse::Init(const ::buff& row) {
    speed = Rw::Tool::ParseSingle(row.Attr1);
    // Only the exact text "1" gives true; an empty cell or " 1" gives false.
    forwarOrBack = row.Attr2 == "1";
    duration_effect = Rw::Tool::ParseInt32(row.Attr3);
}

void Flash2::Parse::Init(const ::buff& row) {
    buffRecoverTime = Rw::Tool::ParseSingle(row.Attr1);
    forwarOrBack = row.Attr2 == "1";
    afterEffectId = Rw::Tool::ParseInt32(row.Attr3);
}

// ---- effect classes

void Repel::OnApplyBuff(std::int32_t skillId) {
    RW_PATCH(Repel, OnApplyBuff, skillId);
    const auto parse = GetBuffParams<Parse>();
    if (!parse) return;
    PlaySound();
    // A null caster may be passed on: BuffManager::Repel checks it and then starts no push.
    ICaster* caster = mBuffCaster();
    ApplyToTargets(
        skillId, BuffTypeEnum::Repel,
        [&](const LoopTarget& t) {
            t.manager.Repel(GetBuffId(), caster, parse->RepelDistance, parse->speed, parse->acceleration,
                            parse->directionControl, mEffectId(), t.toughness);
        },
        LoopSteps::NoTaskLog());
}

void Upspring::OnApplyBuff(std::int32_t skillId) {
    RW_PATCH(Upspring, OnApplyBuff, skillId);
    // The row is read directly here instead of through a Parse record, so its presence has to be
    // tested before Attr1 is touched.
    if (!mBuffData() || IsInert()) return;
    float height = 0.0f;
    try {
        height = Rw::Tool::ParseSingle(mBuffData()->Attr1);
    } catch (const std::exception&) {
        return;  // a height that is no number lifts nothing
    }
    ApplyToTargets(
        skillId, BuffTypeEnum::Upspring,
        [&](const LoopTarget& t) { t.manager.Upspring(GetBuffId(), height, t.toughness); },
        LoopSteps::NoTaskLog());
}

void Subsidence::OnApplyBuff(std::int32_t skillId) {
    RW_PATCH(Subsidence, OnApplyBuff, skillId);
    const auto parse = GetBuffParams<Parse>();
    if (!parse) return;
    ApplyToTargets(
        skillId, BuffTypeEnum::Subsidence,
        [&](const LoopTarget& t) {
            // The argument order differs from the neighbouring operations: the recover time comes
            // first and the buff id next to last. Numbers convert silently between int and float,
            // so a swapped pair would still compile.
            t.manager.Subsidence(buffRecoverTime(), mEffectId(), parse->subsidenceSpeed,
                                 parse->maxSubsidenceDistance, parse->upSpeed, skillId, GetBuffId(),
                                 t.toughness);
        },
        LoopSteps::NoTaskLogNoNotice());
}

void Drag::OnApplyBuff(std::int32_t skillId) {
    RW_PATCH(Drag, OnApplyBuff, skillId);
    const auto parse = GetBuffParams<Parse>();
    if (!parse) return;
    ICaster* caster = mBuffCaster();
    // The transform is passed rather than a position, so the handler can read where the caster
    // stands later on. It is null when there is no caster.
    engine::Transform* centre = caster ? caster->Transform() : nullptr;
    ApplyToTargets(
        skillId, BuffTypeEnum::Drag,
        [&](const LoopTarget& t) {
            t.manager.BeDrag(GetBuffId(), buffRecoverTime(), mEffectId(), centre, parse->speed,
                             parse->minDistance, parse->maxDistance, parse->isFloorReal, parse->_radiusHight,
                             t.toughness);
        },
        LoopSteps::NoTaskLog());
}

void Bramble::OnApplyBuff(std::int32_t skillId) {
    RW_PATCH(Bramble, OnApplyBuff, skillId);
    const auto parse = GetBuffParams<Parse>();
    if (!parse) return;
    ApplyToTargets(
        skillId, BuffTypeEnum::Bramble,
        [&](const LoopTarget& t) {
            // The skill id goes along besides the buff id, as it does for the sink but not for the
            // push, lift or drag.
            t.manager.Bramble(GetBuffId(), buffRecoverTime(), mEffectId(), parse->downAnimationFactor,
                              parse->downSpeedFactor, parse->damageHpFactor, parse->damageInterval, skillId,
                              t.toughness);
        },
        LoopSteps::NoTaskLogNoNotice());
}

void Flash1::OnApplyBuff(std::int32_t skillId) {
    RW_PATCH(Flash1, OnApplyBuff, skillId);
    const auto parse = GetBuffParams<Parse>();
    if (!parse) return;
    const Units targets = buffTargets();
    for (ICharacter* unit : targets) {
        if (!unit) continue;
        // Neither flash passes a toughness flag, unlike the five motions above; a unit without a
        // manager is just skipped.
        if (auto manager = unit->MBuffManager())
            manager->Afterimage(GetBuffId(), mEffectId(), parse->speed, parse->forwarOrBack,
                                parse->duration_effect);
    }
}

void Flash2::OnApplyBuff(std::int32_t skillId) {
    RW_PATCH(Flash2, OnApplyBuff, skillId);
    const auto parse = GetBuffParams<Parse>();
    if (!parse) return;
    const Units targets = buffTargets();
    for (ICharacter* unit : targets) {
        if (!unit) continue;
        // The time here is the record's own buffRecoverTime, read from Attr1, and not the buff's
        // buffRecoverTime() that the other classes pass.
        if (auto manager = unit->MBuffManager())
            manager->Flash(GetBuffId(), parse->buffRecoverTime, parse->forwarOrBack, mEffectId(),
                           parse->afterEffectId);
    }
}

const std::vector<const char*>& MotionBuffNames() {
    // The list is built on the first call and shared afterwards. It must hold the same names as
    // RegisterMotionBuffs, so a new class has to be added in both places.
    static const std::vector<const char*> names{"Repel",   "Upspring", "Subsidence", "Drag",
                                                "Bramble", "Flash1",   "Flash2"};
    return names;
}

void RegisterMotionBuffs() {
    // The string is the key and the template argument the class made for it; the two are matched
    // only by these lines.
    BuffClassRegistry::Register<Repel>("Repel");
    BuffClassRegistry::Register<Upspring>("Upspring");
    BuffClassRegistry::Register<Subsidence>("Subsidence");
    BuffClassRegistry::Register<Drag>("Drag");
    BuffClassRegistry::Register<Bramble>("Bramble");
    BuffClassRegistry::Register<Flash1>("Flash1");
    BuffClassRegistry::Register<Flash2>("Flash2");
}
