// The buffer module, its buff records and the buff operations.

#include "modes/action/act_buffer_module.h"

#include <fmt/format.h>

#include "config/data_manager.h"
#include "config/generated/records/Arpg_SkillBuff.h"
#include "foundation/patch/patch_hook.h"
#include "modes/action/act_entity.h"
#include "modes/action/act_game_config.h"
#include "modes/action/act_scene.h"
#include "modes/action/act_server_clock.h"
#include "modes/action/act_state_module.h"
#include "util/p.h"
#include "worldmap/core/map/map_effect.h"

// ---- BufferInfo ----

BufferInfo::BufferInfo(std::int32_t id, float time, const Arpg_SkillBuff* cfg,
                       std::shared_ptr<ActBaseBufferOP> buffOp, ActEntity* carrier)
    : bufferId(id),
      duration(time),
      endTime(ActServerClock::Now() + static_cast<std::int64_t>(time)),
      buffCfg(cfg),
      op(std::move(buffOp)),
      entity(carrier) {}

// A record without a config row, such as one after Clear, limits nothing.
bool BufferInfo::IsNotMove() const {
    return buffCfg && buffCfg->Limit2 > 0;
}

bool BufferInfo::isGhost() const {
    return buffCfg && buffCfg->isGhost > 0;
}

// Lets go of the row, the operation and the carrier; the id and the times stay readable.
void BufferInfo::Clear() {
    buffCfg = nullptr;
    op = nullptr;
    entity = nullptr;
}

// ---- operations ----

void ActBaseBufferOP::Start(const BufferInfo& buff) {
    RW_PATCH(ActBaseBufferOP, Start, buff);
    // Kept as a copy, since addBuffer passes a local record. With the copied op left in, the
    // operation would hold a shared pointer to itself and never be freed.
    info = buff;
    info.op = nullptr;  // the record holds the operation, not the other way round
}

void ActBaseBufferOP::End() {
    RW_PATCH(ActBaseBufferOP, End);
}

void ActBufferOP1::Start(const BufferInfo& buff) {
    RW_PATCH(ActBufferOP1, Start, buff);
    ActBaseBufferOP::Start(buff);
    // Reads the copy, so the base Start has to run first. An effect id of 0 or less means no
    // effect in that place.
    if (!info.buffCfg || !info.entity) return;
    if (info.buffCfg->BuffEffectId > 0) effect = info.entity->AddParentEffect(info.buffCfg->BuffEffectId);
    if (info.buffCfg->BuffEffectId1 > 0) effect2 = info.entity->AddParentEffect(info.buffCfg->BuffEffectId1);
}

// Both pointers are emptied, so a second End does nothing.
void ActBufferOP1::End() {
    RW_PATCH(ActBufferOP1, End);
    if (effect) effect->Destroy(false);
    effect = nullptr;
    if (effect2) effect2->Destroy(false);
    effect2 = nullptr;
}

// ---- the module ----

void ActBufferModule::OnInit(ActEntity* owner) {
    RW_PATCH(ActBufferModule, OnInit, owner);
    ActBaseModule::OnInit(owner);
    // The key is matched against a row's BuffEffectExist: a row with 1 there gets an ActBufferOP1,
    // and a row with an unmapped value gets a record without an operation.
    registerBufferOP<ActBufferOP1>(static_cast<std::int32_t>(BufferOPEnum::OP1));
}

void ActBufferModule::Show() {
    RW_PATCH(ActBufferModule, Show);
    ActBaseModule::Show();
    // Looked up on Show and may be null; TellIcon then skips the head bar.
    headModule = entity ? entity->GetModule<IActHeadModule>() : nullptr;
}

void ActBufferModule::Hide() {
    RW_PATCH(ActBufferModule, Hide);
    ActBaseModule::Hide();
    ClearAll();
}

void ActBufferModule::Dispose() {
    RW_PATCH(ActBufferModule, Dispose);
    ActBaseModule::Dispose();
}

void ActBufferModule::registerBufferOP(std::int32_t bufferShowType, OpFactory factory) {
    RW_PATCH(ActBufferModule, registerBufferOP, bufferShowType, factory);
    ops.emplace(bufferShowType, std::move(factory));
}

std::shared_ptr<ActBaseBufferOP> ActBufferModule::getBufferOP(std::int32_t bufferShowType) const {
    RW_PATCH(ActBufferModule, getBufferOP, bufferShowType);
    auto it = ops.find(bufferShowType);
    // Makes a new operation per call, so two buffs of one kind don't share effects. An empty
    // factory counts as unmapped, as calling it would throw.
    return it != ops.end() && it->second ? it->second() : nullptr;
}

// On a miss info is left untouched. On a hit the caller gets a copy that still shares the
// operation with the stored record.
bool ActBufferModule::TryGetBuffer(std::int32_t bufferId, BufferInfo& info) const {
    RW_PATCH(ActBufferModule, TryGetBuffer, bufferId, info);
    auto it = buffs.find(bufferId);
    if (it == buffs.end()) return false;
    info = it->second;
    return true;
}

void ActBufferModule::onSyncBuffer(const BuffResponse& res) {
    RW_PATCH(ActBufferModule, onSyncBuffer, res);
    if (res.isAdd) {
        P::LogError(fmt::format(kAddLog, res.buffId));
        addBuffer(res.buffId, static_cast<float>(res.RemianTime));
    } else {
        P::LogError(fmt::format(kRemoveLog, res.buffId));
        removeBuffer(res.buffId);
    }
}

// The head module hears of any buff with an icon, the scripts only of those on the locked boss or
// the own role. On an add the record is the map's own, but on a removal it is a local of the
// caller, so it is good for the length of the call.
void ActBufferModule::TellIcon(BufferInfo& info, bool isAdd) {
    if (!info.buffCfg || info.buffCfg->BuffIcon.empty()) return;
    if (headModule) headModule->OnAddOrDelBuff(info, isAdd);
    if (!ActScene::ActLuaMgr || !entity) return;
    if (entity->index == ActGameModel::LockBossIndex)
        ActScene::ActLuaMgr->OnAddOrDelBuff(ActGameModel::LockBossIndex, &info, isAdd);
    else if (entity->index == ActGameModel::MyRoleIndex)
        ActScene::ActLuaMgr->OnAddOrDelBuff(ActGameModel::MyRoleIndex, &info, isAdd);
}

void ActBufferModule::addBuffer(std::int32_t bufferId, float duration) {
    RW_PATCH(ActBufferModule, addBuffer, bufferId, duration);
    P::LogError(fmt::format(kGetLog, bufferId));
    const Arpg_SkillBuff* cfg = DataManager::Instance().GetArpgBuffer(bufferId);
    if (!cfg) {
        P::LogError(fmt::format(kNoRow, bufferId));
        return;
    }
    // A renewed buff is fully removed first: its icon goes and its operation ends. Overwriting the
    // record instead would drop the old operation without End. A renewal therefore raises both
    // counters and checks the states twice.
    if (buffs.count(bufferId)) removeBuffer(bufferId);
    std::shared_ptr<ActBaseBufferOP> op = getBufferOP(cfg->BuffEffectExist);
    BufferInfo info(bufferId, duration, cfg, op, entity);
    // Started before the record is stored; the copies of info share this one operation, so the
    // stored record can end it later.
    if (op) op->Start(info);
    BufferInfo& kept = buffs[bufferId] = info;
    ++AddedCount;
    TellIcon(kept, true);
    // Must follow the insertion, because the states are worked out from the whole map.
    OnCheckState();
    if (entity && entity->IsMyRole() && ActScene::ActLuaMgr) ActScene::ActLuaMgr->NotifyBuffChanged();
}

void ActBufferModule::removeBuffer(std::int32_t bufferId) {
    RW_PATCH(ActBufferModule, removeBuffer, bufferId);
    auto it = buffs.find(bufferId);
    if (it != buffs.end()) {
        // Taken out first: the notices below may reach code that adds or removes again.
        BufferInfo info = it->second;
        buffs.erase(it);
        ++RemovedCount;
        TellIcon(info, false);
        // The local copy keeps the operation alive after the erase, so it can still be ended here.
        if (info.op) info.op->End();
        info.Clear();
    }
    // Also runs for an unknown id; the states are then just worked out again from the same buffs.
    OnCheckState();
    if (entity && entity->IsMyRole() && ActScene::ActLuaMgr) ActScene::ActLuaMgr->NotifyBuffChanged();
}

void ActBufferModule::ClearAll() {
    RW_PATCH(ActBufferModule, ClearAll);
    std::map<std::int32_t, BufferInfo> gone;
    // The swap leaves the module empty before the first notice, so code reached from a notice
    // finds no buff to remove and cannot disturb this loop.
    gone.swap(buffs);
    for (auto& [id, info] : gone) {
        TellIcon(info, false);
        if (info.op) info.op->End();
        info.Clear();
    }
}

// Announces the held buffs again as added; the records, operations and counters don't change.
void ActBufferModule::OnBufferChanged() {
    RW_PATCH(ActBufferModule, OnBufferChanged);
    for (auto& [id, info] : buffs)
        TellIcon(info, true);
}

// Works the states out afresh from all held buffs instead of undoing a single one. With two stun
// buffs held, removing one still finds Limit1 on the other, so Vertigo stays.
void ActBufferModule::OnCheckState() {
    RW_PATCH(ActBufferModule, OnCheckState);
    if (!entity) return;
    bool stun = false, taunt = false, noMove = false;
    float ghost = 0.0f, size = 0.0f;
    std::int32_t sizeBuff = 0;
    for (const auto& [id, info] : buffs) {
        const Arpg_SkillBuff* cfg = info.buffCfg;
        if (!cfg) continue;
        stun = stun || cfg->Limit1 > 0;
        taunt = taunt || cfg->IsTaunt > 0;
        noMove = noMove || info.IsNotMove();
        // Takes the longest duration as the server gave it, not the time left.
        if (info.isGhost() && info.duration > ghost) ghost = info.duration;
        // The largest override wins: 1.5 and 2.0 give 2.0 with that row's ID. On a tie the lower
        // buff id stays, since the map runs in ascending order and the test is strict.
        if (cfg->SizeOverride > 0.0f && cfg->SizeOverride > size) {
            size = cfg->SizeOverride;
            sizeBuff = cfg->ID;
        }
    }
    entity->AddOrDelState(eEntityState::Vertigo, stun);
    entity->AddOrDelState(eEntityState::Taunt, taunt);
    entity->AddOrDelState(eEntityState::LimitMove, noMove);
    auto* state = entity->GetModule<ActStateModule>();
    if (!state) return;
    // BigSize is entered on each check while an override exists, so a change of the winning buff
    // reaches the state module.
    if (size > 0.0f) {
        EntityStateParam param;
        param.buffId = sizeBuff;
        state->EnterState(eEntityState::BigSize, param, Target{});
    } else {
        state->LeaveState(eEntityState::BigSize, false);
    }
    // Ghost is entered only when not yet held. A further ghost buff therefore doesn't restart it,
    // and it is left once no held buff asks for it.
    const bool holdsGhost = entity->States.count(eEntityState::Ghost) > 0;
    if (ghost > 0.0f && !holdsGhost) {
        EntityStateParam param;
        param.duration = ghost;
        state->EnterState(eEntityState::Ghost, param, Target{});
    } else if (ghost <= 0.0f && holdsGhost) {
        state->LeaveState(eEntityState::Ghost, false);
    }
}
