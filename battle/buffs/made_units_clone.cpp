// Copies of the caster (Clone, counted per model and side and capped by the row) and copies of
// other generals or of the owner (CloneCharacter), with the attribute rules they share.
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "battle/buffs/buff_factory.h"
#include "battle/buffs/made_unit_buffs.h"
#include "battle/flow/fight_team.h"
#include "battle/skills/skill_releaser.h"
#include "battle/units/enemy.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_character.h"
#include "battle/units/i_replay_links.h"
#include "battle/units/i_skills_links.h"
#include "battle/units/i_tower_links.h"
#include "config/data_manager.h"
#include "config/generated/records/buff.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/monster.h"
#include "config/generated/records/skin.h"
#include "foundation/base/text_parse.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/random.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/tween/shortcuts.h"
#include "util/enum_reflection_extend.h"
#include "util/splite_extend.h"

using MadeUnitRules::Anchor;
using MadeUnitRules::AnchorOf;

// ---- the attribute rules

namespace MadeUnitRules {

// The name is tried as an enum name first. Text that matches none is read as a number, which
// counts only when some member of the enum has that value, so an undefined number throws just as
// an unknown name does.
AttrEnum ParseAttr(std::string_view name) {
    const auto& names = EnumReflectionExtend::NameToEnum<AttrEnum>(&Rw::Reflection::TypeOf<AttrEnum>());
    const auto it = names.find(std::string(name));
    if (it != names.end()) return it->second;
    if (const std::optional<std::int32_t> number = Rw::Tool::TryParseInt32(name))
        for (const auto& [n, value] : names)
            if (static_cast<std::int32_t>(value) == *number) return value;
    throw std::invalid_argument("\"" + std::string(name) + "\" is no attribute");
}

// Reads name|factor entries in row order. With firstWins a later entry for an attribute already
// listed is dropped; without it both stay in the list and CopyAttributes settles which one holds.
// An entry with fewer than two fields, or an unknown attribute, throws and so fails the whole row.
MadeAttrFactors ParseAttrFactors(const std::string& text, bool firstWins) {
    MadeAttrFactors factors;
    for (std::string_view entry : SpliteExtend::SpliteAnd(text)) {
        const SpliteExtend::Parts pair = SpliteExtend::SpliteVerticalLine(entry);
        if (pair.size() < 2) throw std::invalid_argument("\"" + std::string(entry) + "\" is not name|factor");
        const AttrEnum attr = ParseAttr(pair[0]);
        const float factor = Rw::Tool::ParseSingle(pair[1]);
        const bool known =
            std::any_of(factors.begin(), factors.end(), [attr](const auto& f) { return f.first == attr; });
        if (known && firstWins) continue;
        factors.emplace_back(attr, factor);
    }
    return factors;
}

// Works in layers: the source's initial table is copied and becomes the unit's own initial table,
// each of its values is then written as a current value, and last the attributes named in factors
// are overwritten. With factor 0.5, an initial value of 1000 and a current one of 1200,
// fromCurrent gives 600 and otherwise 500. Attributes without a factor take the source's initial
// value in both cases.
void CopyAttributes(ICharacter& unit, ICharacter& source, const MadeAttrFactors& factors, bool fromCurrent) {
    auto attrs = std::make_shared<GlobalData::AttrTable>(source.DictAttrsInitData());
    unit.SetInitAttribute(attrs);
    for (const auto& [attr, value] : *attrs)
        unit.DictAttrsData().Set(attr, value);
    // Walked from the back so that the entry nearest the front is written last and holds. Factors
    // 2 then 3 for one attribute end as 2 times the base; they do not multiply together, since
    // each write starts again from the source's value.
    for (auto it = factors.rbegin(); it != factors.rend(); ++it) {
        float base = 0.0f;
        if (fromCurrent) {
            source.DictAttrsData().TryGetValue(it->first, base);
        } else {
            // An attribute missing from the initial table leaves base at 0, so the value set is 0
            // whatever the factor.
            const auto found = source.DictAttrsInitData().find(it->first);
            if (found != source.DictAttrsInitData().end()) base = found->second;
        }
        unit.DictAttrsData().Set(it->first, it->second * base);
    }
    // Has to come after the last attribute write, so that the reset works from the scaled values
    // and not from those of the set-up.
    unit.ResetHp();
}

}  // namespace MadeUnitRules

namespace {

// Turns "0:15|1:20" into {0, 15} and {1, 20}. Each entry returned has at least two numbers, and
// the callers rely on this when they read [0] and [1] unchecked. Further numbers are kept, but the
// callers here do not read them.
std::vector<std::vector<std::int32_t>> EffectEntries(const std::string& text) {
    std::vector<std::vector<std::int32_t>> entries;
    for (std::string_view entry : SpliteExtend::SpliteVerticalLine(text)) {
        std::vector<std::int32_t> values;
        SpliteExtend::VisitParts(
            entry, ':', [&](std::string_view part) { values.push_back(Rw::Tool::ParseInt32(part)); });
        if (values.size() < 2)
            throw std::invalid_argument("effect \"" + std::string(entry) + "\" is not type:id");
        entries.push_back(std::move(values));
    }
    return entries;
}

// Born effects play on the copy, Die effects become its death effect; other types are skipped.
void ApplyEffects(ICharacter& copy, std::int32_t type, std::int32_t effectId) {
    if (type == static_cast<std::int32_t>(Clone::enCloneEffectType::Born))
        copy.PlayEffect(effectId);
    else if (type == static_cast<std::int32_t>(Clone::enCloneEffectType::Die))
        copy.SetDieEffect(std::to_string(effectId));
}

// Null while there is no FightTeam. The two sides keep their counts in different map types, which
// is why LiveEntry is a template.
std::unordered_map<std::string, std::int32_t>* HeroLive() {
    FightTeam* team = FightTeam::Instance();
    return team ? &team->HeroCloneLiveNum : nullptr;
}
std::map<std::string, std::int32_t>* EnemyLive() {
    FightTeam* team = FightTeam::Instance();
    return team ? &team->EnmeyCloneLiveNum : nullptr;
}

// With add false a lookup never inserts, so asking for a model's count leaves the map unchanged
// and gives null for an unknown name. With add true an unknown name is entered at 0 first, ready
// to be raised.
template <class Map>
std::int32_t* LiveEntry(Map* live, const std::string& name, bool add) {
    if (!live) return nullptr;
    auto it = live->find(name);
    if (it == live->end()) {
        if (!add) return nullptr;
        it = live->emplace(name, 0).first;
    }
    return &it->second;
}

std::int32_t* LiveCount(const std::string& name, bool bHero, bool add) {
    return bHero ? LiveEntry(HeroLive(), name, add) : LiveEntry(EnemyLive(), name, add);
}

}  // namespace

// ---- Clone

Clone::ClonePoint::ClonePoint(const std::vector<std::string>& positonRule) {
    // Takes centre|angle|range|forward and an optional fifth field for the move. A fifth field of
    // "1:0.5:run" gives move type 1, a time of 0.5 and the animation "run". Too few fields or a
    // bad value throws, so a faulty row fails while it is parsed and not in the middle of a fight.
    if (positonRule.size() < 4) throw std::invalid_argument("a clone point needs centre|angle|range|forward");
    enVal = MadeUnitRules::Center(positonRule[0]);
    offsetAngle = Rw::Tool::ParseSingle(positonRule[1]);
    // The row's random angle is drawn once, here, and kept with the parsed row.
    if (offsetAngle < 0.0f) offsetAngle = static_cast<float>(engine::Random::Range(0, 360));
    offsetRange = Rw::Tool::ParseSingle(positonRule[2]);
    enAftVal = MadeUnitRules::Facing(positonRule[3]);
    // Without a fifth field the move members keep the defaults of the class.
    if (positonRule.size() < 5) return;
    MoveType = positonRule[4];
    std::vector<std::string> move;
    SpliteExtend::VisitParts(MoveType, ':', [&](std::string_view part) { move.emplace_back(part); });
    if (move.size() < 3)
        throw std::invalid_argument("clone move \"" + MoveType + "\" is not type:time:animation");
    const std::int32_t type = Rw::Tool::ParseInt32(move[0]);
    // Checked before the cast, so enMoveType can only come to hold 0 or 1 from a row.
    if (type != 0 && type != 1)
        throw std::invalid_argument("clone move type \"" + move[0] + "\" is out of range");
    enMoveType = static_cast<enCloneMoveType>(type);
    MoveType_Time = Rw::Tool::ParseSingle(move[1]);
    MoveType_PlayAnimaiton = move[2];
}

void Clone::Parse::Init(const ::buff& row) {
    for (std::string_view entry : SpliteExtend::SpliteAnd(row.Attr1)) {
        std::vector<std::string> fields;
        for (std::string_view f : SpliteExtend::SpliteVerticalLine(entry))
            fields.emplace_back(f);
        points.emplace_back(fields);
    }
    // Repeated attributes are kept here, unlike in CloneCharacter, and are settled by the backward
    // walk in CopyAttributes.
    attrsData = MadeUnitRules::ParseAttrFactors(row.Attr2, false);
    for (std::string_view id : SpliteExtend::SpliteVerticalLine(row.Attr3)) {
        const std::int32_t skill = Rw::Tool::ParseInt32(id);
        // A repeated skill is refused because each id becomes an entry of its own in the list the
        // copy's releaser is set up with.
        if (std::find(skillStr.begin(), skillStr.end(), skill) != skillStr.end())
            throw std::invalid_argument("Attr3 names skill " + std::to_string(skill) + " twice");
        skillStr.push_back(skill);
    }
    clonedTime = Rw::Tool::ParseSingle(row.Attr4);
    effect = EffectEntries(row.Attr5);
    modelName = row.Attr6;
    // The value -1 means that the copy keeps the character type its set-up gave it; CloneEntity
    // tests for it.
    charactype = row.Attr7.empty() ? -1 : Rw::Tool::ParseInt32(row.Attr7);
    // An empty field stands for practically no cap: 99999 is far above the number of targets a
    // buff will meet, so the target count decides.
    upperLimit = row.Attr8.empty() ? 99999 : Rw::Tool::ParseInt32(row.Attr8);
}

// Adds one for the model on that side, entering the name on first use. Without a FightTeam the
// call has no effect.
void Clone::StatisticsLive(const std::string& name, bool bHero) {
    RW_PATCH_STATIC(Clone, StatisticsLive, name, bHero);
    if (std::int32_t* count = LiveCount(name, bHero, true)) ++*count;
}

// A model never counted, or a missing FightTeam, reads as 0, so the cap check in OnApplyBuff then
// has its full room.
std::int32_t Clone::GetStatisticsLive(const std::string& name, bool bHero) {
    RW_PATCH_STATIC(Clone, GetStatisticsLive, name, bHero);
    const std::int32_t* count = LiveCount(name, bHero, false);
    return count ? *count : 0;
}

// Makes one pass per buff target, as far as the cap leaves room, and in each pass requests one
// copy for each point of the row. With 3 targets, a cap of 5 and 3 live copies there are min(3, 5
// - 3) = 2 passes. Places are worked out here at once; the copies themselves come later, in
// CloneEntity's callback.
void Clone::OnApplyBuff(std::int32_t skillId) {
    RW_PATCH(Clone, OnApplyBuff, skillId);
    const auto parse = GetBuffParams<Parse>();
    if (!parse) return;
    if (const FightTeam* team = FightTeam::Instance(); team && team->bToBattleArray()) return;
    ICharacter* caster = MadeUnitRules::CasterUnit(mBuffCaster());
    if (!caster) return;
    const Anchor self = AnchorOf(*caster);
    ICharacter* target = caster->CurTargetCharacter();
    const bool hasTarget = MadeUnitRules::Alive(target);
    // A missing or dead target falls back to the caster's own place, so a point centred on the
    // target still has somewhere to stand.
    const Anchor aimed = hasTarget ? AnchorOf(*target) : self;
    const Units targets = buffTargets();
    std::int32_t passes = static_cast<std::int32_t>(targets.size());
    // The cap is applied only when there is a living owner, whose side picks the count to compare
    // with. Otherwise the number of targets alone decides.
    if (ICharacter* owner = GetOwnerCharacter(); owner && !owner->BDead())
        passes = std::min(passes, parse->upperLimit - GetStatisticsLive(parse->modelName, owner->BHero()));
    // The room left is 0 or negative once the cap is reached, so this also stops the loop from
    // being entered with nothing to make.
    if (passes < 1) return;
    HeroSkinCollection* skins = caster->Heroskins();
    // One copy of the skin collection is taken now and shared by all requests of this application,
    // so they do not depend on the caster still being there when a model arrives.
    const auto heroskins = skins ? std::make_shared<HeroSkinCollection>(*skins) : nullptr;
    for (std::int32_t i = passes - 1; i >= 0; --i) {
        // Drawn once per pass: a true result skips all points for this target, not a single one.
        if (GetRandom()) continue;
        for (auto point = parse->points.rbegin(); point != parse->points.rend(); ++point) {
            Anchor base = self;
            switch (point->enVal) {
                case ActionCenterType::BuffTarget: {
                    ICharacter* at = static_cast<std::size_t>(i) < targets.size() ? targets[i] : nullptr;
                    // A target that died or is missing is replaced by the caster, as with the
                    // aimed target above.
                    base = MadeUnitRules::Alive(at) ? AnchorOf(*at) : self;
                    break;
                }
                case ActionCenterType::Self:
                    break;
                case ActionCenterType::Target:
                    base = aimed;
                    break;
                default:
                    // Only the position is replaced. The forward and up remain the caster's, so
                    // the angle is still measured from the way the caster faces.
                    base.position = mBuffPostion();
                    break;
            }
            // An angle of 90 with a range of 2 puts the copy 2 units to the right of the base. The
            // base position goes along as the centre, which CloneEntity needs for the facing and
            // as the starting place of a running copy.
            const engine::Vector3 at = MadeUnitRules::Offset(base, point->offsetAngle, point->offsetRange);
            CloneEntity(caster, parse, parse->modelName, point->enAftVal, point->MoveType_PlayAnimaiton,
                        point->MoveType_Time, point->enMoveType, at, base.position, caster->Level(),
                        heroskins);
        }
    }
}

// Requests the model and does the rest in the callback once it arrives. The caster may be gone by
// then, so the callback holds it through a LiveRef and works otherwise on values captured here.
// The order inside matters: set-up, marks and count, attributes, facing, skills, start of the
// fight, effects, and the report last.
void Clone::CloneEntity(ICharacter* mCharacter, std::shared_ptr<const Parse> p, const std::string& modelName,
                        ActionForwardType enAftVal, const std::string& movetype_playanimaiton,
                        float MoveType_Time, enCloneMoveType enMoveType, engine::Vector3 clonePostion,
                        engine::Vector3 centerPostion, std::int32_t level,
                        std::shared_ptr<HeroSkinCollection> heroskins) {
    RW_PATCH(Clone, CloneEntity, mCharacter, p, modelName, enAftVal, movetype_playanimaiton, MoveType_Time,
             enMoveType, clonePostion, centerPostion, level, heroskins);
    if (!mCharacter || !p) return;
    const std::string layerName = MadeUnitRules::LayerName(*mCharacter);
    LiveRef<ICharacter> caster(mCharacter);
    const bool run = enMoveType == enCloneMoveType::Run;
    BuffFactory::InstantiateObj(modelName, layerName, [=](engine::GameObject* go) {
        // A model that never arrives leaves the live count as it was.
        if (!go) return;
        ICharacter* self = caster.Get();
        // Without a caster there is nothing to copy from, so the model goes back to its pool
        // instead of staying in the scene without a unit.
        if (!self) return MadeUnits::GiveBack(go, modelName, layerName);
        const bool bHero = self->BHero();
        if (self->GameObject()) go->SetLayer(self->GameObject()->Layer());
        go->SetActive(true);
        BattleLinks::Replay().RecordActive(go);  // a pooled model is handed over hidden
        // A running copy starts at the centre and moves out to its point; any other stands on its
        // point from the start.
        const engine::Vector3 start = run ? centerPostion : clonePostion;
        // Degree, quality, star and breach are read from the caster as it is on arrival, while
        // level, skins and place are those of the request.
        MadeUnitSetUp setUp;
        setUp.modelName = modelName;
        setUp.layerName = layerName;
        setUp.heroRow = self->TbHero();
        setUp.level = level;
        setUp.degree = self->Degree();
        setUp.quality = self->QualityLv();
        setUp.star = self->StarLv();
        setUp.breach = self->BreachLev();
        setUp.position = start;
        setUp.skins = heroskins;
        setUp.hpType = CharacterHpType::Soldier;
        // Taken from the caster so that a copy of a unit with a registered class of its own gets
        // that class too; null leaves the choice to the form.
        setUp.unitClass = MadeUnitRules::UnitClassOf(*self, bHero);
        if (bHero) {
            setUp.parent = BattleLinks::Flow().playerSpawn();
        } else {
            setUp.parent = BattleLinks::Flow().enemySpawn();
            // In the PVP modes an enemy is set up from its hero record, in the others from its
            // monster record. That is why the monster row is filled in below; it stays null when
            // the caster is not an Enemy.
            setUp.form = MadeUnitRules::IsPvpType() ? MadeUnitSetUp::Form::EnemyPvp
                                                    : MadeUnitSetUp::Form::EnemyMonster;
            if (const lua::LuaRef* weapon = self->GodWeaponData()) setUp.weapon = *weapon;
            if (auto* enemy = dynamic_cast<Enemy*>(self)) setUp.monsterRow = enemy->tbMonster;
        }
        ICharacter* copy = MadeUnits::SetUp(go, setUp);
        if (!copy) return MadeUnits::GiveBack(go, modelName, layerName);
        // A tower-defence copy stands for the tower hero that made it.
        if (bHero && BattleLinks::Tower().IsTowerHero(*copy)) BattleLinks::Tower().SetReleation(*copy, *self);
        // The mark has effects elsewhere: CloneCharacter::OnApplyBuff passes over cloned units,
        // and CharacterGotoDie sets the clone time of such a unit to 0 before killing it.
        copy->SetBCloned(true);
        copy->SetClonedTime(p->clonedTime);
        copy->SetRealitySelf(self);
        // Counted once the copy stands: its death takes it off again.
        StatisticsLive(modelName, bHero);
        copy->SetStatisticsLive(true);
        copy->SetPosition(start);
        if (p->charactype != -1) copy->SetCharacterType(p->charactype);
        // Follows the set-up, so that the caster's attributes replace what the record gave. The
        // factors scale the caster's current values, including whatever has changed them during
        // the fight.
        MadeUnitRules::CopyAttributes(*copy, *self, p->attrsData, true);
        // Worked out from the final point and not from the start: a running copy starts exactly on
        // the centre, where there is no direction to face towards or away from.
        copy->SetForward(
            MadeUnitRules::Facing(enAftVal, clonePostion, centerPostion, self->Forward(), copy->Forward()));
        // The copy gets the skills of the row, each at level 1, and none of the caster's. An empty
        // list in the row sets the releaser up with no skills.
        if (::SkillReleaser* releaser = copy->SkillReleaser()) {
            releaser->ClearSkillList();
            std::vector<std::pair<std::int32_t, std::int32_t>> skills;
            for (std::int32_t id : p->skillStr)
                skills.emplace_back(id, 1);
            releaser->SkillReleaserInit(skills, copy);
        }
        copy->StartFight(true);
        for (const auto& entry : p->effect)
            ApplyEffects(*copy, entry[0], entry[1]);
        // A running copy is kept from releasing skills until it reaches its point. The ease is
        // linear, so the speed is constant: 3 units in 0.5 seconds is 6 units per second
        // throughout.
        if (run) {
            BattleLinks::Skills().SkillReleaseDisable(*copy);
            copy->PlayAni(movetype_playanimaiton, nullptr, true);
            LiveRef<ICharacter> moving(copy);
            if (engine::Transform* node = copy->Transform())
                engine::DOMove(node, clonePostion, MoveType_Time)
                    ->SetEase(engine::Ease::Linear)
                    .OnComplete(engine::Unowned([moving] {
                        // The copy can die or be destroyed on the way, so it is looked up again
                        // here instead of being held by pointer.
                        ICharacter* arrived = moving.Get();
                        if (!arrived) return;
                        arrived->PlayAni("stay", nullptr, true);
                        BattleLinks::Skills().SkillReleaseEnable(*arrived, true);
                    }));
        }
        // Reported last, so the listener hears of a copy that is fully set up. A running copy is
        // reported when it sets off, not when it arrives.
        MadeUnits::Made(MadeKind::Clone, *copy);
    });
}

// ---- CloneCharacter

void CloneCharacter::Parse::Init(const ::buff& row) {
    for (std::string_view entry : SpliteExtend::SpliteAnd(row.Attr1)) {
        const SpliteExtend::Parts f = SpliteExtend::SpliteVerticalLine(entry);
        if (f.size() < 6)
            throw std::invalid_argument("a copy parameter needs six fields: \"" + std::string(entry) + "\"");
        CloneParameter c;
        c.CenterType = MadeUnitRules::Center(f[0]);
        c.OffsetAngle = Rw::Tool::ParseSingle(f[1]);
        c.OffsetRange = Rw::Tool::ParseSingle(f[2]);
        c.ForwardType = MadeUnitRules::Facing(f[3]);
        c.ClonedTime = Rw::Tool::ParseSingle(f[4]);
        c.CharacType = Rw::Tool::ParseInt32(f[5]);
        // Inserting at the front reverses the row: entries A, B, C are stored as C, B, A.
        // OnApplyBuff pairs from the start of this list, so with two candidates C and B are used
        // and A is not.
        mCloneParameters.insert(mCloneParameters.begin(), c);
    }
    // Here the first entry for an attribute is the only one kept.
    attrFactors = MadeUnitRules::ParseAttrFactors(row.Attr2, true);
    for (const auto& e : EffectEntries(row.Attr3))
        enCloneEffects.push_back(enCloneEffect{e[0], e[1]});
    const std::int32_t target = Rw::Tool::ParseInt32(row.Attr4);
    // Checked before the cast, so the target type can only be 0 or 1.
    if (target != 0 && target != 1)
        throw std::invalid_argument("Attr4 \"" + row.Attr4 + "\" is no target type");
    mClontTargetType = static_cast<ClontTargetType>(target);
    for (std::string_view entry : SpliteExtend::SpliteAnd(row.Attr5)) {
        const SpliteExtend::Parts pair = SpliteExtend::SpliteVerticalLine(entry);
        if (pair.size() < 2)
            throw std::invalid_argument("Attr5 entry \"" + std::string(entry) + "\" is not kind|value");
        const std::int32_t kind = Rw::Tool::ParseInt32(pair[0]);
        const std::int32_t value = Rw::Tool::ParseInt32(pair[1]);
        // Kind 1 adds a barred model id and may occur many times. Kind 0 sets the single barred
        // character type, where the last entry holds. Other kinds are ignored, though their value
        // must still be a number.
        if (kind == 1) mDisabledCharacterId.push_back(value);
        if (kind == 0) mDisabledType = value;
    }
}

// Gives the centre and the place offset from it. Without a character both outputs are left as they
// came in, so the caller fills them beforehand. A dead or missing base falls back to the character
// itself.
void CloneCharacter::GetPosition(ICharacter* _character, ICharacter* _curTargetCharacter,
                                 const CloneParameter& _cloneParameter, engine::Vector3& clonePostion,
                                 engine::Vector3& centerPostion) {
    RW_PATCH_STATIC(CloneCharacter, GetPosition, _character, _curTargetCharacter, _cloneParameter,
                    clonePostion, centerPostion);
    if (!_character) return;
    ICharacter* base = nullptr;
    switch (_cloneParameter.CenterType) {
        case ActionCenterType::Target: {
            // This is the unit the character is aiming at now, which can differ from the
            // _curTargetCharacter passed in; that one serves the BuffTarget case.
            ICharacter* target = _character->CurTargetCharacter();
            base = MadeUnitRules::Alive(target) ? target : _character;
            break;
        }
        case ActionCenterType::Self:
            base = _character;
            break;
        case ActionCenterType::BuffTarget:
            base = MadeUnitRules::Alive(_curTargetCharacter) ? _curTargetCharacter : _character;
            break;
        default:
            // Any other centre type puts the copy exactly on the character, with angle and range
            // unused.
            clonePostion = centerPostion = _character->Position();
            return;
    }
    const Anchor anchor = AnchorOf(*base);
    centerPostion = anchor.position;
    clonePostion = MadeUnitRules::Offset(anchor, _cloneParameter.OffsetAngle, _cloneParameter.OffsetRange);
}

// The character's forward is passed both as the caster's and as the current one, so Same and None
// give the same result here. Without a character the forward is +z.
engine::Vector3 CloneCharacter::GetForward(ICharacter* _character, ActionForwardType forwardType,
                                           engine::Vector3 clonePostion, engine::Vector3 centerPostion) {
    RW_PATCH_STATIC(CloneCharacter, GetForward, _character, forwardType, clonePostion, centerPostion);
    const engine::Vector3 own = _character ? _character->Forward() : engine::Vector3{0.0f, 0.0f, 1.0f};
    return MadeUnitRules::Facing(forwardType, clonePostion, centerPostion, own, own);
}

// Filters the targets, then pairs candidate i with parameter i until the shorter list ends: 4
// candidates and 2 parameters make 2 copies. When the row copies the owner, the candidates still
// decide how many copies are made, though none of them is the source.
void CloneCharacter::OnApplyBuff(std::int32_t skillId) {
    RW_PATCH(CloneCharacter, OnApplyBuff, skillId);
    const auto parse = GetBuffParams<Parse>();
    if (!parse) return;
    ICharacter* owner = GetOwnerCharacter();
    const Units targets = buffTargets();
    if (!owner || targets.empty()) return;
    Units candidates;
    for (ICharacter* unit : targets) {
        // Only generals count, and neither copies nor summoned units, so a copy cannot be copied
        // again through this buff.
        if (!unit || !unit->BWuJiang() || unit->BCloned() || unit->BSummon()) continue;
        if (unit->CharacterType() == parse->mDisabledType) continue;
        const auto& barred = parse->mDisabledCharacterId;
        if (std::find(barred.begin(), barred.end(), unit->ModelId()) != barred.end()) continue;
        candidates.push_back(unit);
    }
    const std::size_t n = std::min(candidates.size(), parse->mCloneParameters.size());
    for (std::size_t i = 0; i < n; ++i) {
        ICharacter* source = parse->mClontTargetType == ClontTargetType::Target ? candidates[i] : owner;
        CloneEntity(owner, source, parse->mCloneParameters[i], parse->attrFactors, parse->enCloneEffects);
    }
}

// Level, skins, ranks, model, scale, place and facing are taken from the source and the owner at
// the request. Attributes and skills are read from the source when the model arrives, so both
// units must still exist then.
void CloneCharacter::CloneEntity(ICharacter* _character, ICharacter* _curTargetCharacter,
                                 const CloneParameter& _cloneParameter, const MadeAttrFactors& attrFactors,
                                 const std::vector<enCloneEffect>& effects) {
    RW_PATCH(CloneCharacter, CloneEntity, _character, _curTargetCharacter, _cloneParameter, attrFactors,
             effects);
    if (!_character || !_curTargetCharacter) return;
    engine::Vector3 clonePostion = _character->Position();
    engine::Vector3 centerPostion = clonePostion;
    GetPosition(_character, _curTargetCharacter, _cloneParameter, clonePostion, centerPostion);
    const engine::Vector3 forward =
        GetForward(_character, _cloneParameter.ForwardType, clonePostion, centerPostion);
    ICharacter& source = *_curTargetCharacter;
    MadeUnitSetUp setUp;
    setUp.level = source.Level();
    HeroSkinCollection* skins = source.Heroskins();
    setUp.skins = skins ? std::make_shared<HeroSkinCollection>(*skins) : nullptr;
    setUp.modelName = source.ModelName();
    setUp.degree = source.Degree();
    setUp.quality = source.QualityLv();
    setUp.star = source.StarLv();
    setUp.breach = source.BreachLev();
    setUp.heroRow = source.TbHero();
    const engine::Vector3 scale =
        source.Transform() ? source.Transform()->LocalScale() : engine::Vector3{1, 1, 1};
    // An enemy without a hero record can still be copied if its monster row names a hero to stand
    // for it. The ranks are then the fixed ones below, since the monster's own do not belong to
    // that hero, and a model found through the skin lookup takes precedence over the hero's.
    if (!source.BHero() && !source.HasTbHero())
        if (auto* enemy = dynamic_cast<Enemy*>(&source);
            enemy && enemy->tbMonster && enemy->tbMonster->cloneHeroId > 0) {
            const std::int32_t id = enemy->tbMonster->cloneHeroId;
            setUp.heroRow = DataManager::Instance().GetHeroById(id, 0, false);
            if (setUp.heroRow) setUp.modelName = setUp.heroRow->model;
            setUp.degree = 0;
            setUp.quality = 3;
            setUp.star = 1;
            setUp.breach = 0;
            if (const ::skin* skin = DataManager::Instance().GetGodModelNameById(id))
                setUp.modelName = skin->model;
        }
    // Without a hero record no form could set the copy up. Leaving before the request means that
    // there is no model to give back.
    if (!setUp.heroRow) return;
    setUp.layerName = MadeUnitRules::LayerName(*_character);
    setUp.position = clonePostion;
    LiveRef<ICharacter> owner(_character);
    LiveRef<ICharacter> from(_curTargetCharacter);
    const CloneParameter parameter = _cloneParameter;
    // The lambda is mutable because it completes its own captured setUp with the form, class and
    // parent, which depend on the owner's side.
    BuffFactory::InstantiateObj(setUp.modelName, setUp.layerName, [=](engine::GameObject* go) mutable {
        if (!go) return;
        ICharacter* self = owner.Get();
        ICharacter* src = from.Get();
        // Both are needed: the owner decides the side and the source supplies attributes and
        // skills.
        if (!self || !src) return MadeUnits::GiveBack(go, setUp.modelName, setUp.layerName);
        if (self->GameObject()) go->SetLayer(self->GameObject()->Layer());
        go->SetActive(true);
        BattleLinks::Replay().RecordActive(go);
        // An enemy-side copy is set up from its hero record in every mode: without it the copy
        // would fight with no record at all.
        setUp.form = self->BHero() ? MadeUnitSetUp::Form::HeroData : MadeUnitSetUp::Form::EnemyPvp;
        setUp.unitClass = MadeUnitRules::UnitClassOf(*self, self->BHero());
        setUp.parent = self->BHero() ? BattleLinks::Flow().playerSpawn() : BattleLinks::Flow().enemySpawn();
        ICharacter* copy = MadeUnits::SetUp(go, setUp);
        if (!copy) return MadeUnits::GiveBack(go, setUp.modelName, setUp.layerName);
        // A tower-defence copy of a tower-defence owner stands for that owner.
        ITowerLinks& tower = BattleLinks::Tower();
        if (self->BHero() && tower.IsTowerHero(*copy) && tower.IsTowerHero(*self))
            tower.SetReleation(*copy, *self);
        copy->SetBCloned(true);
        copy->SetClonedTime(parameter.ClonedTime);
        copy->SetRealitySelf(self);
        copy->SetCharacterType(parameter.CharacType);
        copy->SetPosition(clonePostion);
        if (copy->Transform()) copy->Transform()->SetLocalScale(scale);
        copy->SetForward(forward);
        MadeUnitRules::CopyAttributes(*copy, *src, attrFactors, true);
        if (::SkillReleaser* releaser = copy->SkillReleaser()) {
            releaser->ClearSkillList();
            // The copy takes over the source's skills with their levels, unlike Clone, which uses
            // those of its row. A source without a releaser gives an empty list.
            const ::SkillReleaser* own = src->SkillReleaser();
            releaser->SkillReleaserInit(
                own ? own->skillIdAndLevelDictionary : std::vector<std::pair<std::int32_t, std::int32_t>>{},
                copy);
        }
        copy->StartFight(true);
        for (const enCloneEffect& e : effects)
            ApplyEffects(*copy, e.type, e.effectId);
        MadeUnits::Made(MadeKind::Copy, *copy);
    });
}
