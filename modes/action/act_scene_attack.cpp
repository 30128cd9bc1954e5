// The attack records: the attacker's skill module, then for hurt records HP, morale, hit effects
// and sounds, floating texts, hit counters, shakes and the boss lock.

#include <cstdlib>

#include "audio/audio_center.h"
#include "config/data_manager.h"
#include "config/generated/records/Arpg_Skill.h"
#include "config/generated/records/map_attribute.h"
#include "foundation/patch/patch_hook.h"
#include "modes/action/act_entity.h"
#include "modes/action/act_scene.h"

#include <limits>
#include "modes/action/act_scene_links.h"
#include "modes/action/entity_service.h"

namespace {

void ActPlayHitSound(std::int32_t soundId) {
    if (AudioCenter* audio = AudioCenter::instance()) audio->Play(soundId, ActScene::kHitSoundVolume);
}

// Being the own role wins over the key: a Cri on the own role gets MyFloatingSize, not
// EnemyFloatingCri. Keys other than NewCri and Cri, map attribute ids among them, fall through to
// the normal size.
float ActHurtTextSize(bool onMyRole, std::int32_t key) {
    if (onMyRole) return ActGameConfig::MyFloatingSize;
    if (key == ArpgHurtType::NewCri) return ActGameConfig::EnemyFloatingNewCri;
    if (key == ArpgHurtType::Cri) return ActGameConfig::EnemyFloatingCri;
    return ActGameConfig::EnemyFloatingNormal;
}

}  // namespace

void ActScene::OnSyncAttack(SyncType syncType, const std::shared_ptr<ArpgAttackResponse>& response) {
    RW_PATCH(ActScene, OnSyncAttack, syncType, response);
    if (!response || !EntityService) return;
    ActEntity* attacker = EntityService->GetEntityById(response->attacker);
    // The attacker may be unknown here. Its skill module is then skipped, but the targets below
    // still get their HP and texts.
    if (attacker)
        if (auto* skillModule = attacker->GetModule<IActSkillModule>()) skillModule->OnSyncAttack(response);
    // Other attack types end here, having reached only the attacker's skill module.
    if (response->atkType != ArpgAttackType::Hurt) return;
    const ::Arpg_Skill* skill = DataManager::Instance().GetArpgSkill(response->skillId);
    const bool mine = attacker && attacker->index == ActGameModel::MyRoleIndex;
    // Only the own role's hits shake the screen, and a record marked isLocal does not.
    if (mine && !response->targets.empty() && skill && !response->isLocal) {
        if (skill->Shake > 0) SetGameShake(skill->Shake);
        // The cast comes before the division so that a fraction of a scene unit survives.
        if (skill->ShakeCamera > 0 && ActSceneLinks::Get().shakeCamera)
            ActSceneLinks::Get().shakeCamera(
                static_cast<float>(skill->ShakeCamera) / ActGameConfig::c2sUnitScale, kCameraShakeTime);
    }
    // The lock moves only if this attack missed the boss already locked. With boss 12 locked, hits
    // on 12 and 15 clear keep in either order, so 12 stays. With none locked, the same hits leave
    // candidate at 15, the last boss in the list.
    std::int32_t candidate = 0;
    bool keep = true;
    const ActPlayerEntity* myRole = ActGameModel::Model ? ActGameModel::Model->MyRole.Get() : nullptr;
    for (const std::shared_ptr<ArgpTarget>& targetPtr : response->targets) {
        if (!targetPtr || targetPtr->index < 1) continue;
        const ArgpTarget& target = *targetPtr;
        ActEntity* entity = EntityService->GetEntityById(target.index);
        if (!entity) continue;
        const ArpgSpriteType type = entity->Model->spriteType;
        if (mine && type == ArpgSpriteType::BossSprite) {
            if (target.index == ActGameModel::LockBossIndex)
                keep = false;
            else
                candidate = target.index;
        }
        const bool onMyRole = myRole && target.index == myRole->index;
        if (onMyRole && target.loss > 0 && ActLuaMgr)
            ActLuaMgr->OnMyRoleDamage(target.loss, target.initHp, target.maxHp);
        entity->Model->shiQi = target.shiQi;
        // HP is set to the record's initHp as it stands; loss is never subtracted and only drives
        // the feedback.
        entity->SetEntityHP(target.initHp);
        // A negative loss is a heal and skips hit effects and sounds. Zero still counts as a hit.
        if (target.loss >= 0) {
            if (type == ArpgSpriteType::RoleSprite) ActPlayHitSound(kRoleHitSound);
            if (skill) {
                if (skill->HitEffect > 0) entity->AddParentEffect(skill->HitEffect);
                if (skill->HitSound > 0) ActPlayHitSound(skill->HitSound);
            }
        }
        ShowHurtTexts(*entity, target, onMyRole);
        if (target.atkInfo) {
            // The division is done in double: 300 of 1000 gives 0.3, where integers would give 0.
            // The maxHp test comes first to keep zero out of the divisor.
            if (ActGameConfig::IsActGuide && type == ArpgSpriteType::BossSprite && target.maxHp > 0 &&
                static_cast<double>(target.initHp) / static_cast<double>(target.maxHp) <
                    ActGameConfig::GuideBossHpPerc &&
                ActLuaMgr)
                ActLuaMgr->SetGuideState(5);
            if (auto* ui = entity->GetModule<IActUIModule>()) ui->SetBetHitNum(*target.atkInfo);
        }
    }
    // Decided after the loop, since a later target can still turn out to be the locked boss.
    if (mine && keep && candidate > 0) SetLockBoss(candidate);
}

void ActScene::ShowHurtTexts(ActEntity& entity, const ArgpTarget& target, bool onMyRole) {
    RW_PATCH(ActScene, ShowHurtTexts, entity, target, onMyRole);
    ActSceneLinks& links = ActSceneLinks::Get();
    engine::Transform* node = entity.transform.Get();
    auto show = [&](const std::string& text, std::int32_t type, float size) {
        if (links.createFloatingText) links.createFloatingText(node, text, type, size);
    };
    // Each key is handled on its own, so a heal with two keys shows its amount twice; there the
    // key affects only the size.
    for (std::int32_t key : target.attackTypes) {
        const float size = ActHurtTextSize(onMyRole, key);
        if (target.loss < 0) {
            // The most negative loss has no positive counterpart: it heals by the largest amount.
            const std::int64_t healed = target.loss == std::numeric_limits<std::int64_t>::min()
                                            ? std::numeric_limits<std::int64_t>::max()
                                            : -target.loss;
            show("+" + ActGameConfig::ConvertText(healed, false), ArpgHurtType::AddHp, size);
        } else if (links.hasFloatingTextStyle && links.hasFloatingTextStyle(key)) {
            show(ActGameConfig::ConvertText(target.loss, false), key, size);
        } else if (const ::map_attribute* attr = DataManager::Instance().GetMapAttrCfgById(key)) {
            // The icon and the effect are independent: an attribute without an icon still attaches
            // its effect. A key with neither a style nor an attribute shows nothing.
            if (!attr->arpgIcon.empty()) show(attr->arpgIcon, ArpgHurtType::State, size);
            if (attr->arpgEff > 0) entity.AddParentEffect(attr->arpgEff);
        }
    }
}
