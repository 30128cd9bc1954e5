/*
 * Fills a hero slot with units and reports whether any of them still lives. OnBuildUnit settles
 * the model name and the formation, then asks the pool for the model; when it arrives, loadSolider
 * clones it once per offset and puts a Hero on the clones. The units land in the shared hero_list,
 * which checkDie reads and updateStatus turns into the slot status, and that status in turn
 * decides whether OnBuildUnit accepts another build. TroopHero, at the end, is separate from this
 * path and only pitches a model part by its target's z.
 */
#include "modes/troopflow/troop_flow_slot_hero.h"

#include <fmt/format.h>

#include <utility>

#include "assets/pool_manager.h"
#include "battle/flow/fight_team.h"
#include "battle/flow/game_ctrl.h"
#include "battle/presentation/animation_instancing.h"
#include "battle/skills/skill.h"
#include "battle/skills/skill_releaser.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "city/wall_build_component.h"
#include "city/wall_build_vo.h"
#include "config/data_manager.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/skill.h"
#include "config/generated/records/skin.h"
#include "config/generated/records/type_fb_TroopFlow.h"
#include "foundation/patch/patch_hook.h"
#include "modes/troopflow/troop_flow_gather.h"
#include "platform/base/debug_log.h"
#include "platform/base/layer_mask.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/nav_mesh_agent.h"

namespace {

constexpr std::int32_t kTroopBowModel = 1401;
constexpr std::int32_t kTroopCatapultModel = 1402;
constexpr std::int32_t kTroopBowSkill = 190007;
constexpr std::int32_t kTroopCatapultSkill = 190008;

// The unit model name of a row: soldiers take their degree and the mode's variant.
std::string TroopUnitModelName(const ::hero& row, std::int32_t modelType, std::int32_t degree) {
    // Only type 2 rows are altered: model "abc" at degree 3 becomes "abc3" before the variant is
    // applied, while degree 1 or lower adds no digit.
    std::string name = row.model;
    if (modelType == 2) {
        if (degree > 1) name += std::to_string(degree);
        name = GameCtrl::ModelVariantName(name);
    }
    return name;
}

}  // namespace

// Of the model numbers only _modelTid is used for building; quality, degree, level, star and
// breach are read from the slot's fields, which must be set before this runs. The returned list is
// empty, as the units arrive later in hero_list.
std::vector<ICharacter*> TroopFlowSlotHero::OnBuildUnit(std::int32_t _modelTid, std::int32_t _modelLv,
                                                        std::int32_t _modelDegree,
                                                        std::int32_t _modelQualityLv,
                                                        std::int32_t _modelStarLv,
                                                        std::int32_t _modelBreachLv, bool _bBornAni) {
    RW_PATCH(TroopFlowSlotHero, OnBuildUnit, _modelTid, _modelLv, _modelDegree, _modelQualityLv, _modelStarLv,
             _modelBreachLv, _bBornAni);
    // The callback shares this list, so a late delivery fills the list of its own build even if
    // hero_list has been replaced since.
    auto result = std::make_shared<std::vector<LiveRef<Hero>>>();
    const ::hero* row = DataManager::Instance().GetHeroById(_modelTid, 0, false);
    engine::Debug::Log(fmt::format("OnBuildUnit {}", row ? std::to_string(row->Id) : std::string("null")));
    // A locked or occupied slot builds nothing and keeps its current hero_list.
    if (!row || status != kNoModel) return {};
    modelType = row->type;
    modelKind = row->kind;
    // Type 1 takes its quality from the table, and this must happen before the count below is
    // derived from it.
    if (modelType == 1) modelQualityLv = row->heroQuality;
    modelName = row->model;
    // Quality doubles as the unit count, capped by the row: quality 5 with numMax 3 asks for a
    // formation of 3. A count with no formation ends the build.
    const std::int32_t count = std::min(modelQualityLv, row->numMax);
    const std::vector<engine::Vector3>* offsets = TroopFlowGather::SlotUnitRelativePos(count);
    if (!offsets) return {};
    if (modelType == 2) modelName = TroopUnitModelName(*row, modelType, modelDegree);
    if (modelType == 1) {
        if (FightTeam* team = FightTeam::Instance()) {
            for (std::int32_t skinId : team->godSkinIdList) {
                const ::skin* s = DataManager::Instance().GetSkinById(skinId);
                // The first listed skin that belongs to this hero switches the requested model to
                // the "God" one; further skins are not looked at.
                if (s && s->heroId == modelTid) {
                    modelName = row->model + "God";
                    break;
                }
            }
        }
    }
    engine::Debug::Log("modelName: " + modelName);
    hero_list = result;
    PoolManager* pool = PoolManager::Instance.Get();
    if (!pool) {
        engine::Debug::LogError("TroopFlowSlotHero: no object pool for " + modelName);
        return {};
    }
    engine::Ref<TroopFlowSlotHero> self(this);
    // The offsets are copied into the callback, but row is captured as a bare pointer, so the
    // config row has to stay valid until the pool delivers.
    const std::vector<engine::Vector3> poses = *offsets;
    pool->Pop(modelName, engine::Unowned([self, result, poses, row, _bBornAni](engine::GameObject* soldier) {
                  TroopFlowSlotHero* slot = self.Get();
                  if (!slot || !soldier) return;
                  // Clones of an inactive object start inactive too, which lets loadSolider finish
                  // each unit before it is switched on.
                  soldier->SetActive(false);  // the template of the copies
                  engine::Debug::Log(fmt::format("outpos: {}", poses.size()));
                  slot->loadSolider(*result, poses, soldier, row, _bBornAni);
              }));
    return {};
}

void TroopFlowSlotHero::loadSolider(std::vector<LiveRef<Hero>>& result,
                                    const std::vector<engine::Vector3>& poses, engine::GameObject* soldier,
                                    const ::hero* tbHero, bool _bBornAni) {
    RW_PATCH(TroopFlowSlotHero, loadSolider, result, poses, soldier, tbHero, _bBornAni);
    engine::Debug::Log("loadSolider: " + soldier->Name());
    engine::Transform* slotTr = GetTransform();
    const engine::Vector3 scale = slotTr->LocalScale();
    for (const engine::Vector3& p : poses) {
        engine::GameObject* copy = engine::Object::Instantiate(soldier);
        engine::Transform* t = copy->GetTransform();
        t->SetParent(slotTr, true);
        // Dividing by the slot's scale keeps the formation's spacing: at scale 4 an offset of 2 is
        // stored as 0.5 and shows as 2 again. A zero axis uses the raw offset to avoid dividing by
        // zero.
        t->SetLocalPosition(engine::Vector3{scale.x != 0.0f ? p.x / scale.x : p.x,
                                            scale.y != 0.0f ? p.y / scale.y : p.y,
                                            scale.z != 0.0f ? p.z / scale.z : p.z});
        if (slotData) t->SetLocalEulerAngles(slotData->eulerAngles);
        if (!copy->GetComponent<engine::NavMeshAgent>()) copy->AddComponent<engine::NavMeshAgent>();
        Hero* unit = FastCasterCacheExtend::FastGetOrAddCaster<Hero>(copy);
        if (!unit) continue;
        // FastGetOrAddCaster may hand back a Hero already on the clone, so old state is cleared
        // before InitData.
        unit->Clear();
        curHero = LiveRef<Hero>(unit);
        const std::string name = tbHero ? TroopUnitModelName(*tbHero, modelType, modelDegree) : modelName;
        // The key is built from both the model name and the layer name, so the clone's layer
        // matters to the hash.
        const std::int32_t hash = PoolManager::KeyHash(
            PoolManager::GetModelCacheKey(name, engine::LayerMask::LayerToName(copy->Layer())));
        // InitData receives the world position, so the parent and local position must be set
        // before this call.
        unit->InitData(tbHero, name, hash, modelLv, modelDegree, modelQualityLv, modelStarLv, index,
                       modelBreachLv, t->Position(), nullptr, nullptr, nullptr, 1.0f,
                       static_cast<CharacterHpType>(0));
        copy->SetActive(true);
        unit->slotIndex = slotData && slotData->config ? slotData->config->slotIndex : 0;
        unit->SetAgentEnabled(false);
        SetAnimSpeed(copy, unit);
        playAnim(unit, _bBornAni);
        result.push_back(LiveRef<Hero>(unit));
    }
}

// The speed is touched only when the unit's first skill exists and has a nonzero realSkillId;
// otherwise the animation keeps its speed.
void TroopFlowSlotHero::SetAnimSpeed(engine::GameObject* soldier, Hero* heroScript) {
    RW_PATCH(TroopFlowSlotHero, SetAnimSpeed, soldier, heroScript);
    ::SkillReleaser* releaser = heroScript ? heroScript->SkillReleaser() : nullptr;
    if (!releaser || releaser->skillIdAndObjDictionary.empty()) return;
    const Skill* first = releaser->skillIdAndObjDictionary.front().second.get();
    if (!first || first->realSkillId == 0) return;
    if (auto* inst = GetGameObject()->GetComponentInChildren<AnimationInstancing::AnimationInstancing>(true))
        inst->playSpeed = 1.0f;
}

float TroopFlowSlotHero::GetSkillRange(std::int32_t modelId) {
    std::int32_t skillId = 0;
    if (modelId == kTroopCatapultModel)
        skillId = kTroopCatapultSkill;
    else if (modelId == kTroopBowModel)
        skillId = kTroopBowSkill;
    // A result of 0 can mean a model without a skill here or a skill row that was not found.
    if (skillId == 0) return 0.0f;
    const ::skill* row = DataManager::Instance().GetSkillById(skillId);
    return row ? row->Range : 0.0f;
}

// One unit with HP above 0 makes this false. It is also true before the first build and while a
// build waits for its model, because the list is then missing or empty.
bool TroopFlowSlotHero::checkDie() const {
    if (!hero_list) return true;
    for (const LiveRef<Hero>& h : *hero_list) {
        if (Hero* unit = h.Get(); unit && unit->Hp() > 0.0f) return false;
    }
    return true;
}

// Button types 1 and 5 clear isLock, and it stays cleared on later calls even if the type changes.
// OnBuildUnit tests the stored status, not checkDie, so once the units have died the status must
// be refreshed before a new build is accepted.
void TroopFlowSlotHero::updateStatus() {
    RW_PATCH(TroopFlowSlotHero, updateStatus);
    const std::int32_t button = slotData && slotData->config ? slotData->config->slotButtonType : 0;
    if (button == 1 || button == 5) {
        isLock = false;
    } else if (isLock) {
        SetStatus(kLock);
        return;
    }
    SetStatus(checkDie() ? kNoModel : kHasModel);
}

void TroopFlowSlotHero::setBuildVo(std::shared_ptr<WallBuildVo> _buildvo) {
    RW_PATCH(TroopFlowSlotHero, setBuildVo, _buildvo);
    engine::GameObject* go = GetGameObject();
    auto* com = go->GetComponent<WallBuildComponent>();
    if (!com) com = go->AddComponent<WallBuildComponent>();
    com->SetWallBuildVo(std::move(_buildvo));
}

// Returns the component only when its record carries the requested id; no component, no record or
// another id all give null.
WallBuildComponent* TroopFlowSlotHero::GetWallBuildCom(std::int32_t id) {
    RW_PATCH(TroopFlowSlotHero, GetWallBuildCom, id);
    auto* com = GetGameObject()->GetComponent<WallBuildComponent>();
    if (!com || !com->GetWallBuildVo() || com->GetWallBuildVo()->id != id) return nullptr;
    return com;
}

// For example z -20 gives 0 degrees, z -25 gives 30 and z 0 gives -120.
float TroopHero::getRation(float posz) {
    return posz * -6.0f - 120.0f;
}

void TroopHero::Start() {
    RW_PATCH(TroopHero, Start);
    engine::Transform* t = Transform();
    // If the model has no such child the reference stays empty and setModelRation does nothing.
    raTrans = engine::Ref<engine::Transform>(t ? t->Find("zhongnuModule/root1") : nullptr);
}

void TroopHero::setModelRation() {
    RW_PATCH(TroopHero, setModelRation);
    engine::Transform* part = raTrans.Get();
    if (!enbleRation || !part) return;
    engine::Transform* target = curTarget.Get();
    // With no target z counts as 0, so the angle used is -120.
    const float r = getRation(target ? target->Position().z : 0.0f);
    engine::Vector3 e = part->LocalEulerAngles();
    e.x = ((e.x - 180.0f) + r) + 180.0f;
    part->SetLocalEulerAngles(e);
}
