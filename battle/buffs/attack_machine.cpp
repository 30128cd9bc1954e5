/*
 * Turns one buff application into short-lived emitters in the scene. Attacker reads a table row,
 * works out a place beside its caster or each target, and requests a machine there. The request
 * snapshots what it needs from the caster, because the prefab may arrive later, and the load
 * callback then builds, sets up and lists the machine. Init starts one endless coroutine per
 * schedule entry and a delayed TimeOut, which ends them with the object. The static list and the
 * MadeUnits count must both be released once per machine, by TimeOut or, when the object is
 * destroyed some other way, by OnAfterDestroy.
 */
#include "battle/buffs/attack_machine.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "assets/resource_manager.h"
#include "battle/buffs/buff_factory.h"
#include "battle/buffs/made_units.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_character.h"
#include "battle/units/i_presentation_links.h"
#include "battle/units/i_replay_links.h"
#include "battle/units/i_skills_links.h"
#include "config/generated/records/buff.h"
#include "foundation/base/text_parse.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/math/quaternion.h"
#include "util/asset_utility.h"
#include "util/p.h"
#include "util/splite_extend.h"

// ---- the caster slots

CasterType AttackMachine::MCasterType() {
    RW_PATCH(AttackMachine, MCasterType);
    return CasterType::AttackMachine;
}

// Returns the value fixed when the machine was requested, so later changes to the owner's attack
// do not reach a machine already placed.
float AttackMachine::GetAtk() {
    RW_PATCH(AttackMachine, GetAtk);
    return atk;
}

bool AttackMachine::IsHuangUpMode() {
    RW_PATCH(AttackMachine, IsHuangUpMode);
    return isHangupMode;
}

// The machine passes itself as the dealer, not its owner, so the calculation is given the object
// that holds the scaled attack and the copied attributes.
float AttackMachine::GetRealHarm(float harmFactor, ICharacter* target, bool& bCrit, bool& doubleCrit) {
    RW_PATCH(AttackMachine, GetRealHarm, harmFactor, target, bCrit, doubleCrit);
    return BattleLinks::Flow().GetRealHarm(harmFactor, this, 0, target, bCrit, doubleCrit, 1.0f);
}

// Built on first use and shared by the whole process. The entries are references that can go null
// when an object dies, so readers must test them.
std::vector<engine::Ref<AttackMachine>>& AttackMachine::attackMachineList() {
    static std::vector<engine::Ref<AttackMachine>> list;
    return list;
}

namespace {

// Also sweeps out entries whose machine is already gone, so dead references do not pile up between
// battles.
void Unlist(AttackMachine* machine) {
    auto& list = AttackMachine::attackMachineList();
    std::erase_if(list, [machine](const engine::Ref<AttackMachine>& m) { return !m || m.Get() == machine; });
}

bool Listed(AttackMachine* machine) {
    const auto& list = AttackMachine::attackMachineList();
    return std::any_of(list.begin(), list.end(), [machine](const auto& m) { return m.Get() == machine; });
}

}  // namespace

// ---- spawn and set-up

void AttackMachine::SpawnAttackMachine(float skillHitDamagePer, engine::Vector3 postion,
                                       std::int32_t effectId, float lastTime, ICaster* machineCaster,
                                       const Schedule& buffListStr, const Schedule& bulletListStr,
                                       ICharacter* parent, std::int32_t skillId) {
    RW_PATCH_STATIC(AttackMachine, SpawnAttackMachine, skillHitDamagePer, postion, effectId, lastTime,
                    machineCaster, buffListStr, bulletListStr, parent, skillId);
    // Without a caster there is no facing, layer or attack to take, so the request is dropped
    // before a replay index is reserved.
    if (!machineCaster) return;
    ICharacter* owner = machineCaster->Owner();
    // Attack and hang-up mode are read now, since the owner may have changed or died by the time
    // the prefab is loaded.
    const float ownerAtk = owner ? owner->GetAtk() : 0.0f;
    const bool hangUp = owner && owner->IsHuangUpMode();
    const engine::Vector3 forward = machineCaster->Forward();
    engine::GameObject* creatorObject = machineCaster->GameObject();
    const int layer = creatorObject ? creatorObject->Layer() : 0;
    const std::string path = AssetUtility::GetModelPrefabAsset("AttackMachine");
    IReplayLinks& replay = BattleLinks::Replay();
    // The load index and the frame belong to the moment of the request. The callback hands both
    // back to the recorder, so the replay ties the object to this frame even if loading finished
    // later.
    const std::uint16_t loadIndex = replay.AllocLoadIndex(path);
    const std::uint16_t frame = replay.GetFrameIndex();
    // The callback must not hold raw unit pointers. These references yield null once the unit is
    // gone, and each use inside checks for that or passes the null on.
    LiveRef<ICharacter> ownerRef(owner);
    LiveRef<ICaster> creator(machineCaster);
    LiveRef<ICharacter> parentRef(parent);
    // Kept apart from parentRef so the callback can tell "no parent was asked for" from "the
    // parent has died since".
    const bool hasParent = parent != nullptr;
    // The capture is by value, so the two schedule vectors are copied even though they are
    // reference parameters. The caller's buff may be recycled before the callback runs.
    ResourceManager::Load(
        path, engine::AssetKind::GameObject, engine::Unowned([=](engine::Object* asset) {
            auto* original = dynamic_cast<engine::GameObject*>(asset);
            if (!original) return;
            ICharacter* follow = parentRef.Get();
            // A machine meant to follow a unit is not made when that unit has vanished or is
            // inactive. This test comes before SetCurrentFrame, so leaving here does not strand
            // the recorder on the old frame.
            if (hasParent && (!follow || !follow->GameObject() || !follow->GameObject()->ActiveInHierarchy()))
                return;
            IReplayLinks& recorder = BattleLinks::Replay();
            recorder.SetCurrentFrame(frame);
            engine::GameObject* go = engine::Object::Instantiate(original);
            recorder.AllocOver(go, loadIndex);
            go->SetLayer(layer);
            // A machine component already on the prefab is removed at once, not at the end of the
            // frame, so that the one added next is the only one on the object.
            if (AttackMachine* old = go->GetComponent<AttackMachine>()) engine::Object::DestroyImmediate(old);
            auto* machine = go->AddComponent<AttackMachine>();
            machine->SetPosition(postion);
            machine->SetForward(forward);
            // A unit without a "Bottom" node leaves the machine unattached at the computed
            // position instead of failing.
            if (follow)
                if (engine::Transform* bottom =
                        follow->Transform() ? follow->Transform()->Find("Bottom") : nullptr)
                    go->GetTransform()->SetParent(bottom, true);
            // Must be set before Init, which copies skillId into every buff coroutine it starts.
            machine->skillId = skillId;
            // With an owner attack of 200 and a hit factor of 0.5 the machine carries 100. Without
            // an owner it carries 0.
            machine->atk = ownerAtk * skillHitDamagePer;
            machine->isHangupMode = hangUp;
            ICharacter* lord = ownerRef.Get();
            // The attributes are read at load time, unlike the attack above. If the owner has died
            // the table receives nothing from it, while atk keeps its snapshot.
            if (lord)
                for (const auto& [attr, value] : lord->DictAttrsData())
                    machine->dictAttrsData.Set(attr, value);
            // The base attack in the copied table gets the same factor as atk, so both describe
            // the same scaled strength. The owner's own table is untouched.
            float base = 0.0f;
            if (machine->dictAttrsData.TryGetValue(AttrEnum::attBase, base))
                machine->dictAttrsData.Set(AttrEnum::attBase, base * skillHitDamagePer);
            // Set up and timed out even with an empty attribute table: never left behind.
            machine->Init(lord, creator.Get(), creator.Get(), effectId, lastTime, buffListStr, bulletListStr);
            // OnAfterDestroy settles the count only for listed machines, so a machine has to enter
            // the list for that path to work.
            attackMachineList().emplace_back(machine);
            recorder.UpdateObject(go, true);
            recorder.RecordActive(go);
            recorder.SetLastFrame();
        }),
        eResCachePolicy::PermanentCache);
}

// The sender becomes the second owner, which is where Buff::GetOwnerCharacter looks for the unit
// behind a buff that a machine emitted.
void AttackMachine::Init(ICharacter* owner, ICaster* sender, ICaster* machineCaster_, std::int32_t effectId,
                         float lastTime, const Schedule& buffListStr, const Schedule& bulletListStr) {
    RW_PATCH(AttackMachine, Init, owner, sender, machineCaster_, effectId, lastTime, buffListStr,
             bulletListStr);
    SetOwner(owner);
    SetSecondOwner(sender);
    machineCaster = LiveRef<ICaster>(machineCaster_);
    mEffectId = effectId;
    // The effect may be delivered after the machine has ended. The reference then yields null and
    // the callback does nothing.
    engine::Ref<AttackMachine> self(this);
    BattleLinks::Presentation().ShowEffectNoAutoRecycleAt(effectId, GetTransform(), GetTransform(),
                                                          [self](engine::GameObject* effect) {
                                                              if (AttackMachine* m = self.Get())
                                                                  m->mEffectObj = effect;
                                                          });
    // Stops and forgets earlier routines, so the two lists hold just those started below.
    OnClearCoroutines();
    // ParseSchedule does not check entry length, so it is checked here. A bad entry is logged and
    // skipped while the others still start.
    auto usable = [](const std::shared_ptr<TDIFF>& entry) {
        if (entry && entry->Length >= 3) return true;
        P::LogError("配置不大对:TDIFF");
        return false;
    };
    // Walked from the back, so the last entry of the cell is started first. The bullet list below
    // does the same.
    for (auto it = buffListStr.rbegin(); it != buffListStr.rend(); ++it)
        if (usable(*it))
            mBuffCoroutines.push_back(
                StartCoroutine(CreatBuff((*it)->arg0, (*it)->arg1, (*it)->arg2, IsHangUpMode(), skillId)));
    for (auto it = bulletListStr.rbegin(); it != bulletListStr.rend(); ++it)
        if (usable(*it))
            mBulletCoroutines.push_back(StartCoroutine(CreatBullet((*it)->arg0, (*it)->arg1, (*it)->arg2)));
    // Stored because the owner may be gone when the machine ends, and Ended must be given the same
    // id that Made received.
    m_ownerModelId = owner ? owner->ModelId() : 0;
    // Pairs the Made call with a single Ended: whichever end path runs first clears the flag.
    m_counted = true;
    MadeUnits::Made(MadeKind::Machine, m_ownerModelId);
    Invoke("TimeOut", lastTime, [this] { TimeOut(); });
}

// ---- emissions

engine::Coroutine AttackMachine::CreatBuff(std::int32_t buffId, float buffFirstTime, float buffInterval,
                                           bool isHangUp, std::int32_t skill) {
    // A first time of 0.5 and an interval of 2 emit at about 0.5, 2.5 and 4.5 seconds. The loop
    // has no exit of its own and runs until the routine is stopped or its object goes.
    auto first = engine::WaitForSeconds(buffFirstTime);
    co_await first;
    for (;;) {
        SpawnBuff(buffId, isHangUp, skill);
        if (buffInterval > 0.0f) {
            auto wait = engine::WaitForSeconds(buffInterval);
            co_await wait;
        } else {
            // Kept as given: an interval of 0 emits every frame.
            auto frame = engine::WaitForSeconds(0.0f);
            co_await frame;
        }
    }
}

engine::Coroutine AttackMachine::CreatBullet(std::int32_t bulletId, float bulletFirstTime,
                                             float bulletInterval) {
    auto first = engine::WaitForSeconds(bulletFirstTime);
    co_await first;
    for (;;) {
        SpawnBullet(bulletId);
        // A negative interval is raised to 0. The loop still suspends after each projectile, so it
        // cannot spin within a single frame.
        auto wait = engine::WaitForSeconds(std::max(0.0f, bulletInterval));
        co_await wait;
    }
}

void AttackMachine::SpawnBuff(std::int32_t mBuffId, bool isHangUp, std::int32_t skill) {
    RW_PATCH(AttackMachine, SpawnBuff, mBuffId, isHangUp, skill);
    std::shared_ptr<Buff> buff = BuffFactory::SpawnBuff(mBuffId, this, nullptr, nullptr, false);
    if (!buff) return;
    // Position and facing are read at every emission, so a machine attached to a moving unit
    // searches from where it is now. Targets must be set before ApplyBuff, whose true argument
    // recycles the buff; do not touch it afterwards.
    buff->SetRangeTargets(nullptr, Position(), Forward(), Right(), isHangUp);
    buff->ApplyBuff(skill, true);
}

void AttackMachine::SpawnBullet(std::int32_t bulletId) {
    RW_PATCH(AttackMachine, SpawnBullet, bulletId);
    BattleLinks::Skills().SpawnBullet(-1, bulletId, this, nullptr, engine::Vector3{}, 0, false, false);
}

void AttackMachine::OnClearCoroutines() {
    RW_PATCH(AttackMachine, OnClearCoroutines);
    for (auto* list : {&mBuffCoroutines, &mBulletCoroutines}) {
        for (engine::CoroutineHandle& routine : *list)
            StopCoroutine(routine);
        list->clear();
    }
}

// ---- the end

void AttackMachine::TimeOut() {
    // Reached by the delayed call or early through DestoryAllMachine. Unlisting comes before
    // Destroy, so OnAfterDestroy finds nothing left to settle.
    RW_PATCH(AttackMachine, TimeOut);
    if (engine::GameObject* effect = mEffectObj.Get())
        BattleLinks::Presentation().HideEffect(mEffectId, effect);
    Unlist(this);
    if (m_counted) {
        m_counted = false;
        MadeUnits::Ended(MadeKind::Machine, m_ownerModelId);
    }
    if (engine::GameObject* go = GetGameObject()) {
        // On an early end the delayed call is still pending and would otherwise name a machine
        // being destroyed.
        CancelInvoke("TimeOut");
        engine::Object::Destroy(go);
    } else if (BattleLinks::Flow().LogDebug()) {
        engine::Debug::LogWarning("销毁攻击机器错误，已被销毁");
    }
}

void AttackMachine::DestoryAllMachine() {
    RW_PATCH_STATIC(AttackMachine, DestoryAllMachine);
    // Each time-out unlists its machine: walk a copy, last first.
    const std::vector<engine::Ref<AttackMachine>> machines = attackMachineList();
    for (auto it = machines.rbegin(); it != machines.rend(); ++it)
        if (AttackMachine* machine = it->Get()) machine->TimeOut();
    attackMachineList().clear();
}

void AttackMachine::OnDestroyFastCaster() {
    RW_PATCH(AttackMachine, OnDestroyFastCaster);
    Caster::OnDestroyFastCaster();
    StopAllCoroutines();
}

void AttackMachine::OnDestroyClearCache() {
    RW_PATCH(AttackMachine, OnDestroyClearCache);
    Caster::OnDestroyClearCache();
    machineCaster = nullptr;
    mEffectObj = nullptr;
    OnClearCoroutines();
}

// Covers a machine destroyed without TimeOut, for instance with its scene. One that did time out
// is no longer listed and returns at once.
void AttackMachine::OnAfterDestroy() {
    RW_PATCH(AttackMachine, OnAfterDestroy);
    if (!Listed(this)) return;
    Unlist(this);
    if (m_counted) {
        m_counted = false;
        MadeUnits::Ended(MadeKind::Machine, m_ownerModelId);
    }
    if (BattleLinks::Flow().LogDebug())
        engine::Debug::LogWarning("销毁攻击机器 未进入TimeOut被场景回收，此处移除引用");
}

void AttackMachine::OnAddFastCache() {
    RW_PATCH(AttackMachine, OnAddFastCache);
    Caster::OnAddFastCache();
}

// ---- Attacker

AttackMachine::Schedule Attacker::ParseSchedule(const std::string& text) {
    // "12|0|1.5&13|2|3" gives two entries: 12 at once and then every 1.5 seconds, 13 after 2
    // seconds and then every 3.
    AttackMachine::Schedule schedule;
    if (text == "0") return schedule;
    for (std::string_view entry : SpliteExtend::SpliteAnd(text)) {
        std::vector<std::string> parts;
        for (std::string_view part : SpliteExtend::SpliteVerticalLine(entry))
            parts.emplace_back(part);
        schedule.push_back(std::make_shared<TDIFF>(std::span<const std::string>(parts)));
    }
    return schedule;
}

void Attacker::Parse::Init(const ::buff& row) {
    const SpliteExtend::Parts centre = SpliteExtend::SpliteVerticalLine(row.Attr1);
    // Too few parts throw instead of falling back to defaults, since a machine without a centre or
    // offset has no place to stand.
    if (centre.size() < 3)
        throw std::invalid_argument("Attr1 \"" + row.Attr1 + "\" is not centre|angle|range");
    enVal = MadeUnitRules::Center(centre[0]);
    offsetAngle = Rw::Tool::ParseSingle(centre[1]);
    offsetRange = Rw::Tool::ParseSingle(centre[2]);
    lastTime = Rw::Tool::ParseSingle(row.Attr2);
    buffList = ParseSchedule(row.Attr3);
    bulletList = ParseSchedule(row.Attr4);
    needFollowTarget = row.Attr5 == "1";
}

void Attacker::OnApplyBuff(std::int32_t skillId) {
    RW_PATCH(Attacker, OnApplyBuff, skillId);
    const auto parse = GetBuffParams<Parse>();
    if (!parse) return;
    PlaySound();
    ICaster* caster = mBuffCaster();
    if (!caster) return;
    // Turns the centre's facing about the vertical axis and steps out along it. With facing (0, 0,
    // 1), angle 90 and range 2 the offset is (2, 0, 0); with range 0 the machine stands on the
    // centre.
    auto place = [&](ICaster& centre) {
        const engine::Vector3 turned =
            engine::Quaternion::AngleAxis(parse->offsetAngle, engine::Vector3{0, 1, 0}) * centre.Forward();
        return centre.Position() + turned * parse->offsetRange;
    };
    if (parse->enVal == ActionCenterType::Self) {
        // Only a character can be followed. A projectile or another machine as caster still gets
        // its machine, but one that stays where it was placed.
        ICharacter* parent = parse->needFollowTarget && caster->MCasterType() == CasterType::Character
                                 ? dynamic_cast<ICharacter*>(caster)
                                 : nullptr;
        AttackMachine::SpawnAttackMachine(skillHitDamagePer(), place(*caster), mEffectId(), parse->lastTime,
                                          caster, parse->buffList, parse->bulletList, parent, skillId);
        return;
    }
    if (parse->enVal != ActionCenterType::Target) return;
    // The loop walks its own copy, so changes to the buff's target list during the spawns do not
    // disturb it.
    const Units targets = buffTargets();
    for (ICharacter* target : targets) {
        if (!target) continue;
        // The place is taken from the target's position and facing, but the caster remains the
        // source, so attack, layer and the machine's own facing come from the caster.
        AttackMachine::SpawnAttackMachine(skillHitDamagePer(), place(*target), mEffectId(), parse->lastTime,
                                          caster, parse->buffList, parse->bulletList,
                                          parse->needFollowTarget ? target : nullptr, skillId);
    }
}
