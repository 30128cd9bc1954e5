// The temporary units of a team-skill release: one per template of the team skill, taken from the
// model pool, placed under the team-skill object with the team-skill material, born after the
// template's birth time with the release's averaged attributes and full morale, and fighting
// (their team skill) after its stay time. Their team skill's end gives them back to the pool.
#include <memory>
#include <string>
#include <vector>

#include "assets/pool_manager.h"
#include "assets/resource_manager.h"
#include "battle/flow/game_ctrl.h"
#include "battle/skills/skill_releaser.h"
#include "battle/skills/team_skill_caster.h"
#include "battle/units/enemy.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/hero.h"
#include "battle/units/i_replay_links.h"
#include "battle/units/recorded_model.h"
#include "battle/units/replay_event_kinds.h"
#include "config/data_manager.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/wushenskillTemplate.h"
#include "config/records/battle/cell_text.h"
#include "foundation/mono/timer_manager.h"
#include "foundation/patch/patch_hook.h"
#include "platform/anim/animator.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "util/asset_utility.h"
#include "util/splite_extend.h"

namespace {

// Builds the temporary units in steps that wait for one another. The ids in callwushen lead to
// template rows and positions, then the material and the pooled model are obtained, the model is
// cached, dressed and placed while still inactive, and two nested timers bring it to life and let
// it fight. The waits may outlast the caster or the model, so callbacks hold them through
// engine::Ref and check them again; the config rows are held as plain pointers and must stay
// loaded meanwhile. The caches filled here are what PushModelCachePool later needs to return a
// model.
constexpr std::int32_t kMorale = 1000;
constexpr std::int32_t kCharacterType = 10;
constexpr float kClonedTime = 999;
constexpr std::uint8_t kUnscaledTime = 2;

// Defaults for a general who has no snapshot. The order of the members matters, because
// InitSkillData assigns a braced list by position.
struct Levels {
    std::int32_t level = 57, degree = 3, quality = 5, star = 1, slot = 17, breach = 1;
};

// The timer's handle is not kept, so it cannot be stopped through this helper; fn has to check for
// itself that the objects it uses still exist.
void After(float seconds, std::function<void()> fn) {
    TimerManager::GetInstance();
    TimerManager::StartTimer(TimerCallBack::FromCallable(std::move(fn)), seconds);
}

GlobalData::AttrTable ToTable(const ObserverDictionary& d) {
    GlobalData::AttrTable t;
    for (const auto& [key, value] : d)
        t[key] = value;
    return t;
}

// The settings every temporary unit gets once it is set up.
void TeamSkillUnit(FakeCharacter& unit, const ObserverDictionary& attrs) {
    unit.SetCharacterType(kCharacterType);
    // Both the current and the initial attributes are taken from the release's averages, replacing
    // what the unit's set-up left there. This therefore has to run after InitData or InitPVPData.
    unit.DictAttrsData() = TeamSkillCaster::CopyAttrData(attrs);
    unit.DictAttrsInitData() = ToTable(TeamSkillCaster::CopyAttrData(attrs));
    unit.SetBCloned(true);
    unit.SetClonedTime(kClonedTime);
    unit.SetRealitySelf(nullptr);
    unit.m_IsTeamSkill = true;
    unit.isTeamSkillDeformers = true;
    unit.SetMorale(kMorale);
}

}  // namespace

std::vector<std::string> TeamSkillCaster::GetHeroTempId() const {
    std::vector<std::string> ids;
    // The parts are copied into strings because callwushen is overwritten by the next StartInit.
    for (std::string_view part : SpliteExtend::SpliteVerticalLine(callwushen))
        ids.emplace_back(part);
    return ids;
}

void TeamSkillCaster::InitHeroTemplateData(bool isHeroOrEnmey) {
    RW_PATCH(TeamSkillCaster, InitHeroTemplateData, isHeroOrEnmey);
    const std::vector<std::string> ids = GetHeroTempId();
    if (ids.empty()) return;
    m_noteTeamSkillRelease.Clear();
    m_noteTeamSkillRelease.heroNum = static_cast<std::int32_t>(ids.size());
    for (const std::string& id : ids) {
        // An empty part ends the whole list. An id that is not a number or has no row costs just
        // its own unit: InitHeroModelData logs the null and the loop goes on.
        if (id.empty()) break;
        const auto n = BattleCells::Int32(id);
        InitHeroModelData(n ? DataManager::Instance().GetTeamSkillTemplateById(*n) : nullptr, isHeroOrEnmey);
    }
}

void TeamSkillCaster::InitHeroModelData(const wushenskillTemplate* templateData, bool isHeroOrEnmey) {
    RW_PATCH(TeamSkillCaster, InitHeroModelData, templateData, isHeroOrEnmey);
    if (!templateData) {
        engine::Debug::LogError("wushenSkillTemplate  table  Data  null  ");
        return;
    }
    const ::hero* tbHero = DataManager::Instance().GetHeroById(templateData->hreoid, 0, false);
    const bool pvp = CheckIsPvP();
    const std::string& text =
        pvp ? (isHeroOrEnmey ? templateData->pvpenemyPosition : templateData->pvpposition)
            : (isHeroOrEnmey ? templateData->enemyPosition : templateData->position);
    const auto parts = SpliteExtend::SpliteVerticalLine(text);
    // Missing or non-numeric parts stay 0 and parts beyond the third are ignored, so a cell with
    // the two parts 3 and 5 gives (3, 5, 0).
    float xyz[3] = {0, 0, 0};
    for (std::size_t i = 0; i < 3 && i < parts.size(); ++i)
        xyz[i] = static_cast<float>(BattleCells::Int32(parts[i]).value_or(0));
    OnCreateHero({xyz[0], xyz[1], xyz[2]}, tbHero, templateData, isHeroOrEnmey);
}

void TeamSkillCaster::OnCreateHero(engine::Vector3 pos, const hero* tbHero,
                                   const wushenskillTemplate* templateData, bool isHeroOrEnmey) {
    RW_PATCH(TeamSkillCaster, OnCreateHero, pos, tbHero, templateData, isHeroOrEnmey);
    PoolManager* pool = PoolManager::Instance.Get();
    if (!tbHero || !templateData || !pool) return;
    const std::string modelName = tbHero->model;
    const std::string variant = isHeroOrEnmey ? "TeamSkillEnemy" : "TeamSkillHero";
    engine::Ref<TeamSkillCaster> self(this);
    // Runs either at once or from the material's load callback. The pool is fetched anew because
    // it may be gone by then, and the message tells the two ways apart in the log.
    auto pop = [self, modelName, variant, pos, tbHero, templateData, isHeroOrEnmey](const char* missing) {
        PoolManager* p = PoolManager::Instance.Get();
        if (!p) return;
        p->GetModelFromPoolSync(modelName, variant,
                                engine::Unowned([self, modelName, pos, tbHero, templateData, isHeroOrEnmey,
                                                 missing](engine::GameObject* go) {
                                    if (!go) {
                                        engine::Debug::LogError(missing);
                                        return;
                                    }
                                    // Kept hidden until the birth timer in InitSkillData activates
                                    // it.
                                    go->SetActive(false);
                                    RecordedModel::RecordPooled(go, modelName);
                                    BattleLinks::Replay().RecordActive(go);
                                    if (TeamSkillCaster* c = self.Get())
                                        c->OnCreateHeroSuccessCallBack(go, modelName, pos, tbHero,
                                                                       templateData, isHeroOrEnmey);
                                }),
                                ReLoadClassify::TemporaryCache, eResCachePolicy::SceneCache);
    };
    // The material has to be there before the model, since OnCreateHeroSuccessCallBack looks it up
    // by model name. With a copy at hand the load is skipped.
    if (m_newMaterialDic.contains(modelName)) {
        pop("OnCreateHero 2 --- go null !!!!");
        return;
    }
    ResourceManager::Load(AssetUtility::GetEffectMat(templateData->material),
                          engine::Unowned([self, modelName, pop](engine::Object* asset) {
                              auto* material = dynamic_cast<engine::Material*>(asset);
                              // A failed load costs just the material: pop still runs and the
                              // model keeps its own. If two units of one model load at the same
                              // time, try_emplace keeps the first copy.
                              if (!material) {
                                  engine::Debug::LogError("-------------------obj  null ");
                              } else if (TeamSkillCaster* c = self.Get()) {
                                  // A copy of its own: the loaded asset stays as the cache holds it.
                                  c->m_newMaterialDic.try_emplace(
                                      modelName, std::make_shared<engine::Material>(*material));
                              }
                              pop("OnCreateHero 1 --- go null !!!!");
                          }),
                          eResCachePolicy::PermanentCache);
}

void TeamSkillCaster::OnCreateHeroSuccessCallBack(engine::GameObject* go, const std::string& modelName,
                                                  engine::Vector3 postion, const hero* tbHero,
                                                  const wushenskillTemplate* templateData,
                                                  bool isHeroOrEnmey) {
    RW_PATCH(TeamSkillCaster, OnCreateHeroSuccessCallBack, go, modelName, postion, tbHero, templateData,
             isHeroOrEnmey);
    if (!go) return;
    // The model is inactive here, so the search must include inactive children. Unscaled time lets
    // the animations run even while the release holds the game speed at 0.
    for (engine::Animator* a : go->GetComponentsInChildren<engine::Animator>(true)) {
        a->SetUpdateMode(engine::AnimatorUpdateMode::UnscaledTime);
        engine::GameObject* owner = a->GetGameObject();
        BattleLinks::Replay().RecordObjectEvent([owner]() -> std::optional<RecordedByteEvent> {
            return RecordedByteEvent{owner, RecordedEventKind::AnimatorUpdateMode, kUnscaledTime};
        });
    }
    // The instance id keeps two units of the same model apart. The three caches must be filled
    // together under it, as PushModelCachePool arms a leave only when all three hold the key.
    const std::int32_t key = go->InstanceId();
    mModeNamelCacheDic[key] = modelName;
    mModelCacheDic[key] = engine::Ref<engine::GameObject>(go);
    mModelLevelTimeCacheDic[key] = templateData->leaveTime;
    if (const auto it = m_newMaterialDic.find(modelName); it != m_newMaterialDic.end()) {
        for (engine::SkinnedMeshRenderer* r :
             go->GetComponentsInChildren<engine::SkinnedMeshRenderer>(true)) {
            // All slots get the same shared copy, and the slot count is kept so that no part of
            // the mesh loses its material: a renderer with 3 slots gets 3 pointers to one
            // material.
            std::vector<std::shared_ptr<engine::Material>> slots(r->SharedMaterials().size(), it->second);
            r->SetSharedMaterials(std::move(slots));
        }
        const std::string material = templateData->material;
        BattleLinks::Replay().RecordValuesEvent([go, material]() -> std::optional<RecordedEvent> {
            return RecordedEvent{go, RecordedEventKind::EffectMaterial, {material}};
        });
    }
    engine::Transform* t = go->GetTransform();
    // With false the model does not keep its world position, and the local position set next
    // counts from the caster, whose z GetStartPostion has put on the ground.
    t->SetParent(Transform(), false);
    t->SetLocalPosition(postion);
    // An empty or unreadable cell means scale 1, not 0, which would make the unit vanish.
    const float s =
        templateData->enlarge.empty() ? 1.0f : BattleCells::Float(templateData->enlarge).value_or(1.0f);
    t->SetLocalScale({s, s, s});
    t->SetLocalEulerAngles({0, 0, 0});
    BattleLinks::Replay().UpdateParent(go);
    InitSkillData(go, modelName, postion, tbHero, templateData, isHeroOrEnmey);
}

void TeamSkillCaster::InitSkillData(engine::GameObject* go, const std::string& modelName,
                                    engine::Vector3 postion, const hero* tbHero,
                                    const wushenskillTemplate* templateData, bool isHeroOrEnmey) {
    RW_PATCH(TeamSkillCaster, InitSkillData, go, modelName, postion, tbHero, templateData, isHeroOrEnmey);
    engine::Ref<TeamSkillCaster> self(this);
    engine::Ref<engine::GameObject> model(go);
    // The delay counts from this call; an unreadable cell gives 0.
    const float born = BattleCells::Float(templateData->bornTime).value_or(0.0f);
    After(born, [self, model, modelName, postion, tbHero, templateData, isHeroOrEnmey] {
        TeamSkillCaster* c = self.Get();
        engine::GameObject* go = model.Get();
        if (!c || !go || !tbHero) return;
        const auto& snapshot = isHeroOrEnmey ? c->m_teamSkillEnemyAttrDic : c->m_teamSkilHeroAttrDic;
        const auto it = snapshot.find(tbHero->Id);
        Levels lv;
        if (it != snapshot.end()) {
            const CopyModelDataClass& r = it->second;
            // A snapshot replaces all six values, with slot set to 1: level 60 and breachLev 4
            // give slot 1 and breach 4. Without one the own side keeps level 57, slot 17 and
            // breach 1.
            lv = {r.level, r.degree, r.qualityLv, r.starLv, 1, r.breachLev};
        } else if (isHeroOrEnmey) {
            lv.breach = 17;  // kept as it stands: the enemy side's default breakthrough
        }
        FakeCharacter* unit = nullptr;
        if (!isHeroOrEnmey) {
            go->SetActive(true);
            BattleLinks::Replay().RecordActive(go);
            Hero* hero = FastCasterCacheExtend::FastGetOrAddCaster<Hero>(go);
            if (!hero) return;
            // Already set before InitData so that the set-up runs on a marked unit; TeamSkillUnit
            // sets these once more afterwards.
            hero->m_IsTeamSkill = true;
            hero->isTeamSkillDeformers = true;
            hero->SetMorale(kMorale);
            hero->InitData(tbHero, modelName,
                           PoolManager::KeyHash(PoolManager::GetModelCacheKey(modelName, "Hero")), lv.level,
                           lv.degree, lv.quality, lv.star, lv.slot, lv.breach, postion, nullptr, nullptr,
                           nullptr, 1.0f, CharacterHpType::None);
            TeamSkillUnit(*hero, c->dictAttrsData);
            hero->SetMCasterSelectType(CasterSelectType::Disabled);
            unit = hero;
        } else {
            // Turned before it is activated, so the enemy unit does not first appear facing the
            // other way.
            go->GetTransform()->SetLocalEulerAngles(c->defAngles);
            go->SetActive(true);
            BattleLinks::Replay().RecordActive(go);
            Enemy* enemy = FastCasterCacheExtend::FastGetOrAddCaster<Enemy>(go);
            if (!enemy) return;
            enemy->SetBCloned(true);
            enemy->m_IsTeamSkill = true;
            enemy->SetMCasterSelectType(CasterSelectType::Disabled);
            enemy->isTeamSkillDeformers = true;
            enemy->SetMorale(kMorale);
            // InitPVPData is given no slot, so lv.slot has an effect on the own side only.
            enemy->InitPVPData(tbHero, modelName,
                               PoolManager::KeyHash(PoolManager::GetModelCacheKey(modelName, "Hero")), 0, 0,
                               postion, lv.level, lv.degree, lv.quality, lv.star, lv.breach, lua::LuaRef(),
                               nullptr, 1.0f, CharacterHpType::None);
            TeamSkillUnit(*enemy, c->dictAttrsData);
            unit = enemy;
        }
        unit->PlayAni(templateData->bornAction, nullptr, true);
        engine::Ref<engine::GameObject> alive(go);
        // The stay is counted from birth, since this timer is armed inside the first: bornTime 1
        // and stayTime 2 make the unit fight 3 seconds after InitSkillData.
        const float stay = BattleCells::Float(templateData->stayTime).value_or(0.0f);
        After(stay, [self, alive, templateData] {
            TeamSkillCaster* c = self.Get();
            engine::GameObject* go = alive.Get();
            if (!c || !go) return;
            // Looked up again from the object instead of captured, as the unit may have changed
            // during the stay. Without a unit, a valid skill row or a releaser it does not start
            // to fight and is not counted.
            auto* u = dynamic_cast<FakeCharacter*>(FastCasterCacheExtend::FastGetCache<ICharacter>(go));
            const auto id = BattleCells::Int32(templateData->skillid);
            if (!u || !id || !DataManager::Instance().GetSkillById(*id)) return;
            ::SkillReleaser* releaser = u->SkillReleaser();
            if (!releaser) return;
            const std::int32_t ids[] = {*id};
            // The releaser gets the template's skill as its sole id, and this must precede
            // StartFight, which sets the unit going.
            releaser->SkillReleaserInit(ids, u);
            u->StopTrackTarget();
            u->SetStopDistance(0);
            u->StartFight(false);
            // Counts the units that got as far as fighting, against the heroNum set in
            // InitHeroTemplateData.
            c->m_noteTeamSkillRelease.curSuccessCount += 1;
        });
    });
}
