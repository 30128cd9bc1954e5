// The model scale, the transformation of the caster into another hero and its prolongation, and the
// weather switch.
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

#include "assets/pool_manager.h"
#include "battle/buffs/buff_factory.h"
#include "battle/buffs/buff_manager.h"
#include "battle/buffs/buffs_detail.h"
#include "battle/buffs/made_unit_buffs.h"
#include "battle/flow/fight_team.h"
#include "battle/skills/skill_releaser.h"
#include "battle/targeting/character_utility.h"
#include "battle/units/fake_character.h"
#include "battle/units/i_character.h"
#include "battle/units/i_presentation_links.h"
#include "battle/units/i_tower_links.h"
#include "config/data_manager.h"
#include "config/generated/records/buff.h"
#include "config/generated/records/hero.h"
#include "foundation/base/text_parse.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/tween/shortcuts.h"
#include "util/p.h"
#include "util/splite_extend.h"

namespace {

using buffs_detail::ModelOf;

}  // namespace

// ---- parse records

void ModelScale::Parse::Init(const ::buff& row) {
    // The four columns follow the course of the effect: target scale, time to reach it, time to
    // hold it, time to return. None has a default for an empty column.
    toScale = Rw::Tool::ParseSingle(row.Attr1);
    toDuration = Rw::Tool::ParseSingle(row.Attr2);
    stayDuration = Rw::Tool::ParseSingle(row.Attr3);
    backDuration = Rw::Tool::ParseSingle(row.Attr4);
}

void Deformers::Parse::Init(const ::buff& row) {
    configId = Rw::Tool::ParseInt32(row.Attr1);
    summonTime = Rw::Tool::ParseSingle(row.Attr2);
    // Each entry is a skill id and its level: "1001|3" gives skill 1001 at level 3, while "1001"
    // alone throws and the row is not parsed further.
    for (std::string_view entry : SpliteExtend::SpliteAnd(row.Attr3)) {
        const SpliteExtend::Parts pair = SpliteExtend::SpliteVerticalLine(entry);
        if (pair.size() < 2)
            throw std::invalid_argument("Attr3 entry \"" + std::string(entry) + "\" is not id|level");
        const std::int32_t id = Rw::Tool::ParseInt32(pair[0]);
        const std::int32_t level = Rw::Tool::ParseInt32(pair[1]);
        // Ids of 0 or less are dropped before the duplicate test, so such entries may repeat. Both
        // numbers are parsed first, so the level of a dropped entry still has to be readable.
        if (id <= 0) continue;
        // A linear search over the kept skills preserves the order of the row, which is passed on
        // to the form's skill releaser.
        for (const auto& [known, unused] : skills)
            if (known == id)
                throw std::invalid_argument("Attr3 names skill " + std::to_string(id) + " twice");
        skills.emplace_back(id, level);
    }
    DeformersEffectIds = row.Attr4;
    for (const auto& [attr, factor] : MadeUnitRules::ParseAttrFactors(row.Attr5, false))
        attr_factors.push_back(AttrFactor{attr, factor});
}

// ---- ModelScale

void ModelScale::OnApplyBuff(std::int32_t skillId) {
    RW_PATCH(ModelScale, OnApplyBuff, skillId);
    const auto parse = GetBuffParams<Parse>();
    if (!parse) return;
    const Units targets = buffTargets();
    for (ICharacter* unit : targets)
        if (BuffManager* manager = unit ? unit->MBuffManager() : nullptr)
            manager->ModelScale(GetBuffId(), parse->toScale, parse->toDuration, parse->stayDuration,
                                parse->backDuration);
}

void BuffManager::ModelScale(std::int32_t buffId, float toScale, float toDuration, float stayDuration,
                             float backDuration) {
    RW_PATCH(BuffManager, ModelScale, buffId, toScale, toDuration, stayDuration, backDuration);
    // Nothing is scaled on a wall or for a buff id in the immunity dictionary.
    if (IsWall() || mImmuneAssignDictionary.contains(buffId)) return;
    engine::Transform* model = ModelOf(mCharacter);
    if (!model) return;
    // The size is computed from the stored original scale, not the current one, so repeated
    // applications do not multiply: 1.5 on an original of 1 gives 1.5 each time. The x value
    // serves all three axes, while the way back restores the full stored vector.
    const float s = oldChildModeScale.x * toScale;
    const engine::Vector3 back = oldChildModeScale;
    engine::Ref<engine::Transform> held(model);
    engine::DOScale(model, engine::Vector3{s, s, s}, toDuration)
        ->OnComplete(engine::Unowned([held, back, stayDuration, backDuration] {
            if (engine::Transform* m = held.Get())
                engine::DOScale(m, back, backDuration)->SetDelay(stayDuration);
        }));
}

// ---- Deformers

bool Deformers::IsPvpType() {
    RW_PATCH_STATIC(Deformers, IsPvpType);
    return MadeUnitRules::IsPvpType();
}

void Deformers::OnApplyBuff(std::int32_t skillId) {
    RW_PATCH(Deformers, OnApplyBuff, skillId);
    const auto parse = GetBuffParams<Parse>();
    // One form per application, however many target entries there are.
    if (!parse || buffTargets().empty()) return;
    auto* caster = dynamic_cast<ICharacter*>(mBuffCaster());
    if (!caster || mBuffCaster()->MCasterType() != CasterType::Character) return;
    const bool bHero = caster->BHero();
    const HeroSkinCollection* skins = caster->Heroskins();
    const ::hero* row =
        DataManager::Instance().GetHeroById(parse->configId, skins ? skins->GetWearID() : 0, bHero);
    if (!row) {
        P::LogError("变身配置没有英雄: " + std::to_string(parse->configId) + " buff " +
                    std::to_string(GetBuffId()));
        return;
    }
    MadeUnitSetUp setUp;
    setUp.form = bHero ? MadeUnitSetUp::Form::HeroData : MadeUnitSetUp::Form::EnemyPvp;
    setUp.heroRow = row;
    setUp.modelName = row->model;
    setUp.layerName = MadeUnitRules::LayerName(*caster);
    // The form takes over the caster's progress and place as they are at the cast. The completion
    // reads them from this set-up, so later changes to the caster do not reach it.
    setUp.level = caster->Level();
    setUp.degree = caster->Degree();
    setUp.quality = caster->QualityLv();
    setUp.star = caster->StarLv();
    setUp.breach = caster->BreachLev();
    setUp.slot = caster->SlotId();
    setUp.position = caster->Position();
    if (!bHero) {
        if (const lua::LuaRef* weapon = caster->GodWeaponData()) setUp.weapon = *weapon;
        // A separate copy, so the form's skins do not depend on the caster's collection staying
        // alive.
        if (skins) setUp.skins = std::make_shared<HeroSkinCollection>(*skins);
    }
    const engine::Vector3 forward = caster->Forward();
    const std::int32_t layer = caster->GameObject() ? caster->GameObject()->Layer() : 0;
    const bool teamSkill = caster->IsTeamSkillDeformers();
    LiveRef<ICharacter> owner(caster);
    BuffFactory::InstantiateObj(
        setUp.modelName, setUp.layerName,
        [parse, setUp, forward, layer, teamSkill, owner](engine::GameObject* go) mutable {
            ICharacter* self = owner.Get();
            if (!go) return;
            // A caster that died or disappeared while the object was being fetched cannot
            // transform, so the object is returned to the pool.
            if (!self || self->BDead()) return MadeUnits::GiveBack(go, setUp.modelName, setUp.layerName);
            go->SetLayer(layer);
            engine::Transform* parent = self->Transform() ? self->Transform()->Parent() : nullptr;
            // The form normally joins the caster's parent. A team skill form goes under the pool
            // manager's "TeamSkill" node, and falls back to the caster's parent if either object
            // is not found.
            if (teamSkill)
                if (engine::GameObject* pool = engine::GameObject::Find("PoolManager"))
                    if (engine::Transform* team = pool->GetTransform()->Find("TeamSkill")) parent = team;
            setUp.parent = parent;
            ICharacter* form = MadeUnits::SetUp(go, setUp);
            if (!form) return MadeUnits::GiveBack(go, setUp.modelName, setUp.layerName);
            ITowerLinks& tower = BattleLinks::Tower();
            // A tower-defence form stands for the tower hero it transformed.
            if (tower.IsTowerHero(*form)) tower.SetReleation(*form, *self);
            if (auto* fake = dynamic_cast<FakeCharacter*>(form)) {
                fake->m_IsDeformers = true;
                fake->isTeamSkillDeformers = teamSkill;
            }
            form->SetDeformersTime(parse->summonTime);
            form->SetPosition(setUp.position);
            form->SetForward(forward);
            if (::SkillReleaser* releaser = form->SkillReleaser())
                releaser->SkillReleaserInit(parse->skills, form);
            form->SetDeformersOwner(self);
            form->SetDeformersEffectIds(parse->DeformersEffectIds);
            // The form gets its own copy of the caster's initial attributes, and its live values
            // are first filled from that copy. Attributes without a factor therefore start at the
            // caster's initial value, not at its current one in the fight.
            auto attrs = std::make_shared<GlobalData::AttrTable>(self->DictAttrsInitData());
            form->SetInitAttribute(attrs);
            for (const auto& [attr, value] : *attrs)
                form->DictAttrsData().Set(attr, value);
            // Walked backwards so that the first entry of the row has the last word. If an
            // attribute with base 100 were listed with factor 2 and then 3, 300 would be written
            // first and 200 would remain. The base is the caster's initial value, or 0 if it lacks
            // the attribute.
            for (auto it = parse->attr_factors.rbegin(); it != parse->attr_factors.rend(); ++it) {
                const auto found = self->DictAttrsInitData().find(it->attrName);
                const float base = found == self->DictAttrsInitData().end() ? 0.0f : found->second;
                form->DictAttrsData().Set(it->attrName, it->attrFactor * base);
            }
            // Has to follow the attribute writes above, so that the HP is reset with the form's
            // final values.
            form->ResetHp();
            self->SetIsDeformersSelf(true);
            // A tower hero stays on its point and keeps its form; any other caster waits under the
            // pool's root.
            if (tower.IsTowerHero(*self))
                tower.SetDeformer(*self, *form);
            else if (PoolManager* pool = PoolManager::Instance.Get())
                if (engine::GameObject* root = pool->specifyRoot())
                    if (self->Transform()) self->Transform()->SetParent(root->GetTransform(), true);
            const engine::Vector3 at = self->Position();
            // The caster is moved far below the field but keeps its x and z: (3, 0, 5) becomes (3,
            // -100000, 5). The form is not affected, because it was placed from the position
            // stored at the cast.
            self->SetPosition(engine::Vector3{at.x, -100000.0f, at.z});
            self->HideHpPanel();
            self->StopFight();
            self->StopTrackTarget();
            // The caster stops fighting and tracking before its object is switched off, and its
            // buffs are recovered after that. The form is activated and started only once the
            // caster is out of the fight.
            if (self->GameObject()) self->GameObject()->SetActive(false);
            if (BuffManager* manager = self->MBuffManager()) manager->RecoverAllBuff();
            if (form->GameObject()) form->GameObject()->SetActive(true);
            form->StartFight(true);
            IPresentationLinks& presentation = BattleLinks::Presentation();
            if (presentation.HasMainCamera()) {
                presentation.RemoveCameraTarget(*self);
                presentation.AddCameraTarget(*form);
            }
            // Called after the form has started, so the new target is already in the fight when
            // the other units' targets are reset.
            CharacterUtility::ResetAllCharTarget(self->BHero(), self, form);
            MadeUnits::Made(MadeKind::Form, *form);
        });
}

// ---- DeformersDelay and ChangeWeather

void DeformersDelay::OnApplyBuff(std::int32_t skillId) {
    RW_PATCH(DeformersDelay, OnApplyBuff, skillId);
    const ::buff* row = mBuffData();
    if (!row || IsInert()) return;
    float extra = 0.0f;
    // The column is read here without a parse record, so a bad number is caught, logged with the
    // buff id, and ends the application before any unit is changed.
    try {
        extra = Rw::Tool::ParseSingle(row->Attr1);
    } catch (const std::exception& e) {
        P::LogError("buff " + std::to_string(GetBuffId()) + " Attr1: " + e.what());
        return;
    }
    const Units targets = buffTargets();
    for (ICharacter* unit : targets)
        if (unit && unit->IsDeformers()) unit->SetDeformersTime(unit->DeformersTime() + extra);
}

void ChangeWeather::OnApplyBuff(std::int32_t skillId) {
    RW_PATCH(ChangeWeather, OnApplyBuff, skillId);
    const ::buff* row = mBuffData();
    if (!row || IsInert()) return;
    std::int32_t weatherId = 0;
    try {
        // Parsed before the switch is requested, so an unreadable id is logged and leaves the
        // weather as it is.
        weatherId = Rw::Tool::ParseInt32(row->Attr1);
    } catch (const std::exception& e) {
        P::LogError("buff " + std::to_string(GetBuffId()) + " Attr1: " + e.what());
        return;
    }
    // Called once per application, since the weather belongs to the scene and the buff's targets
    // play no part. The buff's recover time is passed along with the id.
    BattleLinks::Presentation().ChangeWeather(weatherId, buffRecoverTime());
}
