/*
 * Turns attack records into running skill actions and ends them again. OnSyncAttack goes from the
 * skill row's release type to a template, from the template to a creator, and then registers,
 * initialises and starts the action it gets. Running actions sit in mSkills as plain pointers
 * until OnDestorySkill or OnDestorySkills takes them out and releases them. The two lookup tables
 * and the counters are static and shared by all modules.
 */
#include "modes/action/act_skill_module.h"

#include <fmt/format.h>

#include <vector>

#include "assets/class_obj_pool.h"
#include "config/data_manager.h"
#include "config/generated/records/Arpg_Skill.h"
#include "foundation/patch/patch_hook.h"
#include "modes/action/act_entity.h"
#include "modes/action/act_scene.h"
#include "modes/action/act_skill_actions.h"
#include "modes/action/act_skill_formation.h"
#include "modes/action/act_skill_projectiles.h"
#include "util/p.h"

namespace {

// Gives the pools of different classes one signature, so that the creator table can hold them side
// by side.
template <class T>
ActSkillAction* TakeSkillAction() {
    return Pool::ClassObjPool<T>::Get();
}

template <class... T>
void ClearSkillPools() {
    (Pool::ClassObjPool<T>::Clear(), ...);
}

}  // namespace

ActSkillModule::~ActSkillModule() = default;

// Keyed by template, not by release type. A new action class needs an entry here, a release type
// leading to it in TemplActions, and a place in the ClearPools list. The map is built on the first
// call.
std::map<std::int32_t, ActSkillModule::Creator>& ActSkillModule::CreateActions() {
    static std::map<std::int32_t, Creator> creators{
        {SkillTemplType::Direction, &TakeSkillAction<ActSkillDirAction>},
        {SkillTemplType::Sprint, &TakeSkillAction<ActSkillSprintAction>},
        {SkillTemplType::ParticleEmit, &TakeSkillAction<ActSkillParticleEmitAction>},
        {SkillTemplType::Ballistic, &TakeSkillAction<ActSkillBallisticAction>},
        {SkillTemplType::MoreParticleEmit, &TakeSkillAction<ActSkillMoreParticleEmitAction>},
        {SkillTemplType::Area, &TakeSkillAction<ActSkillAreaAction>},
        {SkillTemplType::Teleport, &TakeSkillAction<ActSkillTeleportAction>},
        {21, &TakeSkillAction<ActSkillEx1Action>},
        {22, &TakeSkillAction<ActSkillEx2Action>},
        {23, &TakeSkillAction<ActSkillEx3Action>},
        {24, &TakeSkillAction<ActSkillEx4Action>},
        {25, &TakeSkillAction<ActSkillEx5Action>},
        {26, &TakeSkillAction<ActSkillEx6Action>},
        {27, &TakeSkillAction<ActSkillEx7Action>},
        {28, &TakeSkillAction<ActSkillEx8Action>},
        {29, &TakeSkillAction<ActSkillEx9Action>},
        {30, &TakeSkillAction<ActSkillEx10Action>},
    };
    return creators;
}

// Neighbouring release types need not share a template: 806 is a sprint and 807 a direction skill,
// 206 is ballistic and 208 a volley. A type without an entry starts no action and is logged.
const std::map<std::int32_t, std::int32_t>& ActSkillModule::TemplActions() {
    static const std::map<std::int32_t, std::int32_t> templates{
        {101, SkillTemplType::Direction},  {807, SkillTemplType::Direction},
        {901, SkillTemplType::Direction},  {1001, SkillTemplType::Direction},
        {1102, SkillTemplType::Direction}, {806, SkillTemplType::Sprint},
        {201, SkillTemplType::Ballistic},  {205, SkillTemplType::Ballistic},
        {206, SkillTemplType::Ballistic},  {208, SkillTemplType::MoreParticleEmit},
        {301, SkillTemplType::Area},       {701, SkillTemplType::Teleport},
    };
    return templates;
}

void ActSkillModule::ClearPools() {
    RW_PATCH_STATIC(ActSkillModule, ClearPools);
    // Keep this list in step with CreateActions. BallisticItem is extra: the ballistic action
    // takes it for its projectiles, not through a creator.
    ClearSkillPools<ActSkillDirAction, ActSkillSprintAction, ActSkillParticleEmitAction,
                    ActSkillBallisticAction, ActSkillMoreParticleEmitAction, ActSkillAreaAction,
                    ActSkillTeleportAction, ActSkillEx1Action, ActSkillEx2Action, ActSkillEx3Action,
                    ActSkillEx4Action, ActSkillEx5Action, ActSkillEx6Action, ActSkillEx7Action,
                    ActSkillEx8Action, ActSkillEx9Action, ActSkillEx10Action, BallisticItem>();
}

ActSkillModule::Counts& ActSkillModule::Shown() {
    static Counts counts;
    return counts;
}

void ActSkillModule::Show() {
    RW_PATCH(ActSkillModule, Show);
    ActBaseModule::Show();
}

void ActSkillModule::Hide() {
    RW_PATCH(ActSkillModule, Hide);
    ActBaseModule::Hide();
    // Hiding the module also ends its skills, so none runs on for a hidden entity.
    OnDestorySkills();
}

void ActSkillModule::OnSyncAttack(const std::shared_ptr<ArpgAttackResponse>& response) {
    RW_PATCH(ActSkillModule, OnSyncAttack, response);
    if (!response) return;
    const ::Arpg_Skill* row = DataManager::Instance().GetArpgSkill(response->skillId);
    // Used in the log messages alone; 0 stands for a module without an entity.
    const std::int32_t index = entity ? entity->index : 0;
    if (!row) return;
    // A Create record without targets starts nothing and logs nothing. Otherwise release type 205,
    // for example, leads to template 4 and so to an ActSkillBallisticAction.
    if (response->atkType == ArpgAttackType::Create && !response->targets.empty()) {
        auto templ = TemplActions().find(row->ReleaseType);
        if (templ == TemplActions().end()) {
            P::LogError(fmt::format(kNoTemplate, index, response->skillId, row->ReleaseType));
        } else if (auto creator = CreateActions().find(templ->second); creator == CreateActions().end()) {
            P::LogError(fmt::format(kNoCreator, index, response->skillId, row->ReleaseType, templ->second));
        } else {
            ActSkillAction* action = creator->second();
            // Registered before the scripts, InitSkill and StartSkill see the action, so a call to
            // OnDestorySkill from any of them finds it.
            mSkills[action->ActionId()] = action;
            ++Shown().made;
            // The scripts are told before InitSkill, so their side can exist by the time the
            // action initialises.
            if (ActScene::ActLuaMgr)
                ActScene::ActLuaMgr->CreateAction(action->ActionId(), templ->second, action);
            action->InitSkill(this, row, response);
            action->StartSkill();
        }
    }
    if (response->atkType == ArpgAttackType::Hurt && row->ID == kUnlockEnemySkill && entity)
        SkillFormationOf(*entity).UnlockEmemy();
}

void ActSkillModule::OnDestorySkill(ActSkillAction* action) {
    RW_PATCH(ActSkillModule, OnDestorySkill, action);
    if (!action) return;
    auto it = mSkills.find(action->ActionId());
    // The pointer is compared as well as the id, so an entry that now belongs to another action
    // stays. A second call for the same action ends here too.
    if (it == mSkills.end() || it->second != action) return;
    // Erased before Release, so a nested call for this action finds nothing and cannot release it
    // twice.
    mSkills.erase(it);
    ++Shown().released;
    action->Release();
}

void ActSkillModule::OnDestorySkills() {
    RW_PATCH(ActSkillModule, OnDestorySkills);
    // Release may lead back to OnDestorySkill. The actions are copied out and the map emptied
    // first, so such a call finds nothing and the loop's container does not change. They are
    // released in the order they were added.
    std::vector<ActSkillAction*> running;
    running.reserve(mSkills.size());
    for (const auto& [id, action] : mSkills)
        running.push_back(action);
    mSkills.clear();
    for (ActSkillAction* action : running) {
        ++Shown().released;
        action->Release();
    }
}
