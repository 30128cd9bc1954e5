// Summons: units of one hero or monster of the row around the caster (Summon), and hero units whose
// attributes come from the buff's owner, with an optional delayed entrance (InheritSummon).
#include <memory>
#include <stdexcept>
#include <string>

#include "battle/buffs/buff_factory.h"
#include "battle/buffs/made_unit_buffs.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_character.h"
#include "battle/units/i_presentation_links.h"
#include "battle/units/i_replay_links.h"
#include "battle/units/i_skills_links.h"
#include "config/data_manager.h"
#include "config/generated/records/buff.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/monster.h"
#include "foundation/base/text_parse.h"
#include "foundation/mono/timer_manager.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "util/p.h"
#include "util/splite_extend.h"

using MadeUnitRules::Anchor;
using MadeUnitRules::AnchorOf;

namespace {

// Face turns the object to look at the centre; the other rules set its forward.
void Turn(ICharacter& unit, ActionForwardType type, engine::Vector3 centre, engine::Vector3 casterForward) {
    if (type == ActionForwardType::Face) {
        // A unit without a transform keeps the forward it has, because the return below is taken
        // either way.
        if (engine::Transform* node = unit.Transform()) node->LookAt(centre);
        return;
    }
    // The direction is worked out from the unit's position at this moment, so callers must place
    // the unit before they turn it.
    unit.SetForward(MadeUnitRules::Facing(type, unit.Position(), centre, casterForward, unit.Forward()));
}

}  // namespace

// ---- Summon

Summon::Parse::ClonePoint::ClonePoint(const std::vector<std::string>& positonRule) {
    // A point with fewer than four fields throws, which ends the parse of the row. Fields after
    // the fourth are ignored.
    if (positonRule.size() < 4)
        throw std::invalid_argument("a summon point needs centre|angle|range|forward");
    enActVal = MadeUnitRules::Center(positonRule[0]);
    offsetAngle = Rw::Tool::ParseSingle(positonRule[1]);
    offsetRange = Rw::Tool::ParseSingle(positonRule[2]);
    enAftVal = MadeUnitRules::Facing(positonRule[3]);
}

void Summon::Parse::Init(const ::buff& row) {
    for (std::string_view entry : SpliteExtend::SpliteAnd(row.Attr1)) {
        std::vector<std::string> fields;
        for (std::string_view f : SpliteExtend::SpliteVerticalLine(entry))
            fields.emplace_back(f);
        points.emplace_back(fields);
    }
    heroId = Rw::Tool::ParseInt32(row.Attr2);
    summonTime = Rw::Tool::ParseSingle(row.Attr3);
    summonsEffectId = Rw::Tool::ParseInt32(row.Attr4);
    const std::string& shares = row.Attr5;
    // Attr5 is optional: without both separators the row is still valid, and the summon gets no
    // attribute change from it.
    if (shares.find('&') == std::string::npos || shares.find('|') == std::string::npos) return;
    const SpliteExtend::Parts parts = SpliteExtend::SpliteAnd(shares);
    if (parts.size() < 2) return;
    const SpliteExtend::Parts values = SpliteExtend::SpliteVerticalLine(parts[1]);
    // Once both separators are there, a short list is an error rather than an absent one:
    // "1&0.5|0.4" throws.
    if (values.size() < 3) throw std::invalid_argument("Attr5 \"" + shares + "\" needs hp|attack|defence");
    // The flag is compared as text, so anything but exactly "1" counts as off.
    needAddOldAttr = parts[0] == "1";
    newMaxHp = Rw::Tool::ParseSingle(values[0]);
    newAtk = Rw::Tool::ParseSingle(values[1]);
    newDef = Rw::Tool::ParseSingle(values[2]);
    // Set only after the three shares are read, since OnApplyBuff uses them on the strength of
    // this flag alone.
    needChangeAtr = true;
}

// Resolves the rows and takes the caster's values first, then requests one object per point for
// each buff target. The callback of a request builds the unit, and OnSetSummon places it and
// starts it.
void Summon::OnApplyBuff(std::int32_t skillId) {
    RW_PATCH(Summon, OnApplyBuff, skillId);
    const auto parse = GetBuffParams<Parse>();
    if (!parse) return;
    ICharacter* caster = MadeUnitRules::CasterUnit(mBuffCaster());
    if (!caster) return;
    const bool bHero = caster->BHero();
    const ::hero* heroRow = nullptr;
    const ::monster* monsterRow = nullptr;
    std::string model;
    // The caster's side picks the table in which heroId is looked up: heroes for a hero, monsters
    // otherwise.
    if (bHero) {
        heroRow = DataManager::Instance().GetHeroById(parse->heroId, 0, false);
        if (heroRow) model = heroRow->model;
    } else {
        monsterRow = DataManager::Instance().GetMonsterById(parse->heroId);
        if (monsterRow) model = monsterRow->model;
        // In PvP an enemy summon needs two rows under the same id: the monster row gives the
        // model, and the hero row goes into the set-up beside it.
        if (MadeUnitRules::IsPvpType())
            heroRow = DataManager::Instance().GetHeroById(parse->heroId, 0, false);
    }
    // An unknown id leaves the model empty, so this one test covers a missing row and a row
    // without a model. In PvP an enemy caster is also refused when the monster row exists but the
    // hero row does not.
    if (model.empty() || (!bHero && MadeUnitRules::IsPvpType() && !heroRow)) {
        P::LogError("召唤配置没有单位: " + std::to_string(parse->heroId) + " buff " +
                    std::to_string(GetBuffId()));
        return;
    }
    // Read once here, so the units of this application share one origin even if the caster moves
    // before a callback runs.
    const engine::Vector3 senderPos = caster->Position();
    float hp = 0.0f, atk = 0.0f, def = 0.0f;
    if (parse->needChangeAtr) {
        // An attribute the caster lacks counts as 0.
        float base[3] = {0.0f, 0.0f, 0.0f};
        caster->DictAttrsData().TryGetValue(AttrEnum::hpBase, base[0]);
        caster->DictAttrsData().TryGetValue(AttrEnum::attBase, base[1]);
        caster->DictAttrsData().TryGetValue(AttrEnum::defBase, base[2]);
        // The shares multiply the caster's current attributes: newMaxHp 0.5 with an hpBase of 2000
        // gives 1000.
        hp = parse->newMaxHp * base[0];
        atk = parse->newAtk * base[1];
        def = parse->newDef * base[2];
    }
    const Anchor self = AnchorOf(*caster);
    ICharacter* target = caster->CurTargetCharacter();
    // Without a living target the caster's own anchor stands in, so a Target point then behaves
    // like a Self point.
    const Anchor aimed = MadeUnitRules::Alive(target) ? AnchorOf(*target) : self;
    // Only the number of buff targets matters, not who they are: two targets and three points
    // request six units, and no targets request none.
    const std::size_t passes = buffTargets().size();
    HeroSkinCollection* skins = caster->Heroskins();
    // The callbacks share this copy, so none of them holds a pointer to the caster's own
    // collection.
    const auto heroskins = skins ? std::make_shared<HeroSkinCollection>(*skins) : nullptr;
    const std::string layerName = MadeUnitRules::LayerName(*caster);
    const std::int32_t level = caster->Level();
    // The caster may be gone when a callback runs, so callbacks ask this reference again instead
    // of keeping the raw pointer.
    LiveRef<ICharacter> from(caster);
    // Both loops run backwards: points A, B are requested as B, A in each pass.
    for (std::size_t t = passes; t-- > 0;) {
        for (auto point = parse->points.rbegin(); point != parse->points.rend(); ++point) {
            // A centre type other than Self or Target keeps these defaults: the unit stands on the
            // caster's position, and the point's angle and range are not used.
            engine::Vector3 at = senderPos, centre = senderPos;
            if (point->enActVal == ActionCenterType::Self || point->enActVal == ActionCenterType::Target) {
                const Anchor& base = point->enActVal == ActionCenterType::Self ? self : aimed;
                centre = base.position;
                at = MadeUnitRules::Offset(base, point->offsetAngle, point->offsetRange);
            }
            const ActionForwardType facing = point->enAftVal;
            // The locals are captured by value because the loop variables no longer hold this
            // point's values, or no longer exist, if the callback runs later.
            BuffFactory::InstantiateObj(model, layerName, [=, this](engine::GameObject* go) {
                if (!go) return;
                ICharacter* owner = from.Get();
                // With the caster gone there is nobody to summon for. The object goes back under
                // the same model and layer names it was requested with.
                if (!owner) return MadeUnits::GiveBack(go, model, layerName);
                if (owner->GameObject()) go->SetLayer(owner->GameObject()->Layer());
                MadeUnitSetUp setUp;
                setUp.modelName = model;
                setUp.layerName = layerName;
                setUp.heroRow = heroRow;
                setUp.monsterRow = monsterRow;
                setUp.level = level;
                // Degree, quality, star and breach are read from the caster when the object
                // arrives, while the level above was fixed when the buff was applied.
                setUp.degree = owner->Degree();
                setUp.quality = owner->QualityLv();
                setUp.star = owner->StarLv();
                setUp.breach = owner->BreachLev();
                setUp.position = at;
                setUp.hpType = CharacterHpType::Soldier;
                // A hero's summon leaves form, skins and weapon at the defaults of the set-up;
                // only the enemy branch fills them.
                if (bHero) {
                    setUp.parent = BattleLinks::Flow().playerSpawn();
                } else {
                    setUp.parent = BattleLinks::Flow().enemySpawn();
                    setUp.skins = heroskins;
                    // EnemyPvp goes with the hero row fetched for PvP above, EnemyMonster with the
                    // monster row alone.
                    setUp.form = MadeUnitRules::IsPvpType() ? MadeUnitSetUp::Form::EnemyPvp
                                                            : MadeUnitSetUp::Form::EnemyMonster;
                    if (const lua::LuaRef* weapon = owner->GodWeaponData()) setUp.weapon = *weapon;
                }
                ICharacter* summon = MadeUnits::SetUp(go, setUp);
                // A failed set-up leaves the object without a unit, so it is handed back as well.
                if (!summon) return MadeUnits::GiveBack(go, model, layerName);
                summon->SetBSummon(true);
                summon->SetSummonTime(parse->summonTime);
                // The order here is attack, defence, hp, unlike hp|attack|defence in Attr5. All
                // three are floats, so a swap would compile without complaint.
                OnSetSummon(summon, at, facing, owner, centre, senderPos, parse->needChangeAtr, atk, def, hp,
                            parse->needAddOldAttr, parse->summonsEffectId);
            });
        }
    }
}

// Finishes a unit that is already set up. Place, direction and attributes come first, then the
// effect and the activation, and the fight starts only when all of that is in force.
void Summon::OnSetSummon(ICharacter* summonCharacter, engine::Vector3 summonPostion,
                         ActionForwardType enAftVal, ICharacter* mCharacter, engine::Vector3 centerPostion,
                         engine::Vector3 senderPos, bool needChangeAtr, float newAtk, float newDef,
                         float newMaxHp, bool needAddOldAttr, std::int32_t summonsEffectId) {
    RW_PATCH(Summon, OnSetSummon, summonCharacter, summonPostion, enAftVal, mCharacter, centerPostion,
             senderPos, needChangeAtr, newAtk, newDef, newMaxHp, needAddOldAttr, summonsEffectId);
    if (!summonCharacter) return;
    summonCharacter->SetPosition(summonPostion);
    // Without a caster the unit's own forward is used as the reference direction.
    Turn(*summonCharacter, enAftVal, centerPostion,
         mCharacter ? mCharacter->Forward() : summonCharacter->Forward());
    // The initial position is the caster's place when the buff was applied, not the point where
    // the summon stands.
    summonCharacter->SetInitPos(senderPos);
    if (needChangeAtr) summonCharacter->ChangeAttrs(newAtk, newDef, newMaxHp, needAddOldAttr);
    BattleLinks::Presentation().ShowEffect(summonsEffectId, summonCharacter, summonCharacter);
    if (engine::GameObject* go = summonCharacter->GameObject()) {
        go->SetActive(true);
        BattleLinks::Replay().RecordActive(go);  // a pooled model is handed over hidden
    }
    // Comes after the attribute change and the activation, so the unit enters the fight visible
    // and with its final values.
    summonCharacter->StartFight(true);
    MadeUnits::Made(MadeKind::Summon, *summonCharacter);
}

// ---- InheritSummon

void InheritSummon::Parse::Init(const ::buff& row) {
    for (std::string_view entry : SpliteExtend::SpliteAnd(row.Attr1)) {
        const SpliteExtend::Parts f = SpliteExtend::SpliteVerticalLine(entry);
        // All nine fields are required, even for an entry without an entrance animation; further
        // fields are ignored.
        if (f.size() < 9)
            throw std::invalid_argument("a summon entry needs nine fields: \"" + std::string(entry) + "\"");
        SummonData d;
        d.ConfigId = Rw::Tool::ParseInt32(f[0]);
        d.BornTranType = MadeUnitRules::Center(f[1]);
        d.OffsetAngle = Rw::Tool::ParseSingle(f[2]);
        d.OffsetRange = Rw::Tool::ParseSingle(f[3]);
        d.ForwardType = MadeUnitRules::Facing(f[4]);
        d.SummonTime = Rw::Tool::ParseSingle(f[5]);
        d.SummonsEffectId = Rw::Tool::ParseInt32(f[6]);
        d.PlayAnimTime = Rw::Tool::ParseSingle(f[7]);
        d.PlayAnimName = std::string(f[8]);
        // Inserting at the front stores the entries reversed: A, B, C become C, B, A. OnApplyBuff
        // walks the list from the back and so handles A first. Its target index follows the stored
        // order, so changing one side alone changes which target an entry gets.
        mSummonDatas.insert(mSummonDatas.begin(), d);
    }
    const SpliteExtend::Parts parts = SpliteExtend::SpliteAnd(row.Attr2);
    if (parts.empty()) throw std::invalid_argument("Attr2 is empty");
    const std::int32_t type = Rw::Tool::ParseInt32(parts[0]);
    // The cast below would accept any number, so the range is checked first.
    if (type < 0 || type > 2)
        throw std::invalid_argument("Attr2 init type \"" + std::string(parts[0]) + "\"");
    mInitAttributeType = static_cast<InitAttributeType>(type);
    // The attribute list is optional; without it mAttrChangeRatio gets no entries.
    if (parts.size() < 2) return;
    // The second part lists name:share pairs split by |, so "attBase:0.5|hpBase:0.8" adds two
    // shares, kept in the order written.
    for (std::string_view pair : SpliteExtend::SpliteVerticalLine(parts[1])) {
        std::vector<std::string_view> nv;
        SpliteExtend::VisitParts(pair, ':', [&](std::string_view p) { nv.push_back(p); });
        if (nv.size() < 2)
            throw std::invalid_argument("Attr2 pair \"" + std::string(pair) + "\" is not name:share");
        const AttrEnum attr = MadeUnitRules::ParseAttr(nv[0]);
        // The list is searched by hand because it is a sequence that would hold the same attribute
        // twice.
        for (const auto& [known, unused] : mAttrChangeRatio)
            if (known == attr)
                throw std::invalid_argument("Attr2 names \"" + std::string(nv[0]) + "\" twice");
        mAttrChangeRatio.emplace_back(attr, Rw::Tool::ParseSingle(nv[1]));
    }
}

// The caster's anchor is the base unless the type is Target and the target lives. The offset
// applies to every centre type, unlike in Summon. A null caster gives the zero vector. Range comes
// before angle in this signature, but Offset takes the angle first.
engine::Vector3 InheritSummon::GetPosition(ICaster* _character, ICharacter* _targetCharacter,
                                           ActionCenterType _type, float _offsetRange, float _offsetAngle) {
    RW_PATCH_STATIC(InheritSummon, GetPosition, _character, _targetCharacter, _type, _offsetRange,
                    _offsetAngle);
    if (!_character) return engine::Vector3{};
    Anchor base = AnchorOf(*_character);
    if (_type == ActionCenterType::Target && MadeUnitRules::Alive(_targetCharacter))
        base = AnchorOf(*_targetCharacter);
    return MadeUnitRules::Offset(base, _offsetAngle, _offsetRange);
}

// Replace and ReplaceByCurrent copy the listed attributes from the owner by their shares. The
// remaining type ignores the shares and only resets the summon's hp.
void InheritSummon::RefreshAttribute(ICharacter* _character, ICharacter* _summonCharacter,
                                     InitAttributeType _type, const MadeAttrFactors& _attrChangeRatio) {
    RW_PATCH_STATIC(InheritSummon, RefreshAttribute, _character, _summonCharacter, _type, _attrChangeRatio);
    if (!_character || !_summonCharacter) return;
    if (_type == InitAttributeType::Replace || _type == InitAttributeType::ReplaceByCurrent) {
        // This loop only reports: the copy below runs even when an initial value is missing.
        // ReplaceByCurrent is not checked, as it does not ask for the initial values.
        for (const auto& [attr, share] : _attrChangeRatio)
            if (_type == InitAttributeType::Replace && !_character->DictAttrsInitData().contains(attr))
                P::LogError("继承召唤: 主人没有初始属性 " + std::to_string(static_cast<std::int32_t>(attr)));
        MadeUnitRules::CopyAttributes(*_summonCharacter, *_character, _attrChangeRatio,
                                      _type == InitAttributeType::ReplaceByCurrent);
        return;
    }
    _summonCharacter->ResetHp();
}

// Two units play a part: the buff's owner decides side, level, skins and attributes, while the
// caster is the base for the positions. One unit is requested per entry, and its callback
// completes it.
void InheritSummon::OnApplyBuff(std::int32_t skillId) {
    RW_PATCH(InheritSummon, OnApplyBuff, skillId);
    const auto parse = GetBuffParams<Parse>();
    if (!parse) return;
    ICharacter* owner = GetOwnerCharacter();
    ICaster* caster = mBuffCaster();
    if (!owner || !caster || parse->mSummonDatas.empty()) return;
    const engine::Vector3 senderPos = owner->Position();
    const Units targets = buffTargets();
    const bool bHero = owner->BHero();
    HeroSkinCollection* skins = owner->Heroskins();
    const auto heroskins = skins ? std::make_shared<HeroSkinCollection>(*skins) : nullptr;
    const std::string layerName = MadeUnitRules::LayerName(*owner);
    engine::Transform* spawn = bHero ? BattleLinks::Flow().playerSpawn() : BattleLinks::Flow().enemySpawn();
    LiveRef<ICharacter> from(owner);
    for (std::size_t i = parse->mSummonDatas.size(); i-- > 0;) {
        const SummonData data = parse->mSummonDatas[i];
        // The caster's position is what the summon faces, even when the entry places it around a
        // target.
        const engine::Vector3 centre = caster->Position();
        // Entry i is paired with buff target i of the stored, reversed order. With three entries
        // and one target, only the last entry of the table gets that target; the others fall back
        // to the owner.
        ICharacter* anchor = i < targets.size() ? targets[i] : owner;
        const engine::Vector3 at =
            GetPosition(caster, anchor, data.BornTranType, data.OffsetRange, data.OffsetAngle);
        // The id is looked up among the heroes on both sides, with the worn skin's id, or 0 when
        // the owner has no skins.
        const ::hero* row =
            DataManager::Instance().GetHeroById(data.ConfigId, heroskins ? heroskins->GetWearID() : 0, bHero);
        // An unknown id ends the whole loop, not just this entry; units requested for earlier
        // entries still come.
        if (!row) {
            P::LogError("继承召唤配置没有英雄: " + std::to_string(data.ConfigId));
            return;
        }
        MadeUnitSetUp setUp;
        setUp.form = bHero ? MadeUnitSetUp::Form::HeroData : MadeUnitSetUp::Form::EnemyPvp;
        setUp.heroRow = row;
        setUp.modelName = row->model;
        setUp.layerName = layerName;
        setUp.level = owner->Level();
        setUp.position = at;
        setUp.parent = spawn;
        if (!bHero) setUp.skins = heroskins;
        const auto ratios = parse->mAttrChangeRatio;
        const InitAttributeType type = parse->mInitAttributeType;
        // The lambda is mutable because it completes its own copy of setUp with values read from
        // the owner on arrival.
        BuffFactory::InstantiateObj(setUp.modelName, layerName, [=](engine::GameObject* go) mutable {
            if (!go) return;
            ICharacter* self = from.Get();
            if (!self) return MadeUnits::GiveBack(go, setUp.modelName, setUp.layerName);
            if (self->GameObject()) go->SetLayer(self->GameObject()->Layer());
            setUp.degree = self->Degree();
            setUp.quality = self->QualityLv();
            setUp.star = self->StarLv();
            setUp.breach = self->BreachLev();
            if (!bHero)
                if (const lua::LuaRef* weapon = self->GodWeaponData()) setUp.weapon = *weapon;
            ICharacter* summon = MadeUnits::SetUp(go, setUp);
            if (!summon) return MadeUnits::GiveBack(go, setUp.modelName, setUp.layerName);
            summon->SetBSummon(true);
            summon->SetSummonTime(data.SummonTime);
            summon->SetPosition(at);
            summon->SetInitPos(senderPos);
            Turn(*summon, data.ForwardType, centre, self->Forward());
            BattleLinks::Presentation().ShowEffect(data.SummonsEffectId, summon, summon);
            go->SetActive(true);
            // The attributes go on before either path below calls StartFight.
            RefreshAttribute(self, summon, type, ratios);
            IReplayLinks& replay = BattleLinks::Replay();
            replay.RecordActive(go);
            replay.SetRecord(go, true);
            MadeUnits::Made(MadeKind::Summon, *summon);
            // With no entrance time the unit fights at once, and neither the hiding nor the timer
            // below is used.
            if (data.PlayAnimTime <= 0.0f) return summon->StartFight(true);
            // Skills stay barred during the entrance; the timer's callback lifts this again.
            BattleLinks::Skills().SkillReleaseDisable(*summon);
            engine::Transform* node = summon->Transform();
            // Only the first child is hidden, so the root object stays active while the entrance
            // waits.
            engine::GameObject* model =
                node && node->ChildCount() > 0 ? node->GetChild(0)->GetGameObject() : nullptr;
            if (model) {
                model->SetActive(false);
                replay.RecordActive(model);
            }
            // The model and the unit are held separately, since either may be gone when the timer
            // fires.
            engine::Ref<engine::GameObject> hidden(model);
            LiveRef<ICharacter> entering(summon);
            const std::string animation = data.PlayAnimName;
            TimerManager::StartTimer(TimerCallBack::FromCallable([hidden, entering, animation] {
                                         if (engine::GameObject* m = hidden.Get()) {
                                             m->SetActive(true);
                                             BattleLinks::Replay().RecordActive(m);
                                         }
                                         ICharacter* unit = entering.Get();
                                         // A unit that is gone by now gets no animation and no
                                         // fight, although its model, if it still exists, has been
                                         // shown again.
                                         if (!unit) return;
                                         // The entrance ends in this order: the animation starts,
                                         // skills are allowed again, and then the fight begins.
                                         unit->PlayAni(animation, nullptr, true);
                                         BattleLinks::Skills().SkillReleaseEnable(*unit, true);
                                         unit->StartFight(true);
                                     }),
                                     data.PlayAnimTime);
        });
    }
}
