/*
 * Keeps a fight room in step with the server by comparing two counters: the frame being played and
 * the newest one received. Messages come in through the Receive methods, which find or open the
 * frame's container and raise the newest index; the first one also places the play index.
 * TryStopSync then answers how many frames a tick may run, FrameUpdate moves the play index on by
 * one per call, and GetFrameStateSync hands out what was filed for a frame. Damage goes its own
 * way, from AttackHurt to OnHurt, either directly or through a timer.
 */
#include "worldmap/battle/battle_net_war.h"

#include <algorithm>
#include <string>

#include "assets/class_obj_pool.h"
#include "config/data_manager.h"
#include "config/generated/records/map_skill.h"
#include "foundation/mono/vexa_timer_mgr.h"
#include "foundation/patch/patch_hook.h"
#include "net/proto/game_proto_util.h"
#include "net/socket/map_battle_logger.h"
#include "util/p.h"
#include "util/report_links.h"
#include "worldmap/battle/battle_logic.h"
#include "worldmap/battle/map_battle_config.h"
#include "worldmap/battle/map_battle_controller.h"

namespace {

constexpr std::int32_t kNetWarPlayBehind = 10;  // frames the client plays behind the newest one

bool NetWarIsBossRoom(const BattleLogic* logic) {
    return logic && (logic->fightType == eFightType::Boss || logic->fightType == eFightType::CampBoss);
}

}  // namespace

BattleNetWar::BattleNetWar() {
    bFrameSyncs.reserve(256);
}

BattleNetWar::~BattleNetWar() {
    // The timers' callbacks hold a plain pointer to this object, so they have to be stopped before
    // it goes.
    StopDelayedHurts();
    ClearFrames();
}

void BattleNetWar::OnInit(BattleLogic* logic) {
    RW_PATCH(BattleNetWar, OnInit, logic);
    ModuleLogic::OnInit(logic);
}

void BattleNetWar::OnRelease() {
    RW_PATCH(BattleNetWar, OnRelease);
    IsSync = false;
    IsReceiveSync = false;
    frameIndex = 0;
    if (_logic) _logic->ControlMgr().OnRelease();
    bossControl = nullptr;
    // Nothing of this fight may reach the next one the pooled room plays.
    StopDelayedHurts();
    ClearFrames();
    remedyIdxs.clear();
    frameRecIndex = 0;
    heartFrameIndex = 0;
    UnitCount = 0;
    IsQuickenPlay = false;
    frameQuickCount = 1;
    catchUpCount = 0;
    stopCount = 0;
}

// Gives back only containers still in the map; one taken by GetFrameStateSync is already out of it
// and so is not released twice.
void BattleNetWar::ClearFrames() {
    for (auto& [index, frame] : bFrameSyncs)
        frame->Release();
    bFrameSyncs.clear();
}

void BattleNetWar::StopDelayedHurts() {
    for (const DelayedHurt& h : m_delayedHurts)
        VexaLib::TimerMgr::StopDelay(h.wait);
    m_delayedHurts.clear();
}

bool BattleNetWar::AcceptFrame(std::int32_t index) const {
    RW_PATCH(BattleNetWar, AcceptFrame, index);
    if (index >= 0 && index <= kLastFrame) return true;
    P::LogErrorFormat("帧号超出范围 fightRoomId:{0} 数据帧：{1}", _logic ? _logic->fightRoomId() : 0, index);
    return false;
}

void BattleNetWar::SetRoomInfo(const FightRoomInfoResponse& room) {
    RW_PATCH(BattleNetWar, SetRoomInfo, room);
    // Zeroed first because AddNetObjects counts up from it. With IsReceiveSync false as well, the
    // next newly opened frame places frameIndex again, so the index taken from the room holds only
    // until then.
    UnitCount = 0;
    IsReceiveSync = false;
    IsQuickenPlay = false;
    frameIndex = AcceptFrame(room.frameIndex) ? room.frameIndex : 0;
    frameRecIndex = 0;
    WarPosition = GameProtoUtil::ToVector3(room.pos);
    AddNetObjects(room.objects, true);
}

// The map owns the container until it is taken out. A frame whose container was already taken
// counts as added again, with a new empty one.
FrameStateSyncs* BattleNetWar::FrameSlot(std::int32_t index, bool& added) {
    auto it = bFrameSyncs.find(index);
    added = it == bFrameSyncs.end();
    if (!added) return it->second;
    FrameStateSyncs* frame = Pool::ClassObjPool<FrameStateSyncs>::Get();
    bFrameSyncs.emplace(index, frame);
    return frame;
}

void BattleNetWar::ReceiveSyncFrameIndex(const SyncFrameIndex& data) {
    RW_PATCH(BattleNetWar, ReceiveSyncFrameIndex, data);
    if (!AcceptFrame(data.frameIndex)) return;
    if (data.frameIndex > frameRecIndex) frameRecIndex = data.frameIndex;
    bool added = false;
    // Opens an empty container although no change came, so GetFrameStateSync can tell a received
    // frame without changes from one that never arrived.
    FrameSlot(data.frameIndex, added);
    if (!added) return;
    if (!IsReceiveSync) {
        IsSync = true;
        IsReceiveSync = true;
        // A first frame of 500 starts play at 490; a first frame of 4 starts it at -6, and the
        // indices below zero have no container because AcceptFrame refuses them.
        frameIndex = data.frameIndex - kNetWarPlayBehind;
        P::LogErrorFormat("首次接收帧数据下方   {0}", data.frameIndex);
    }
}

void BattleNetWar::ReceiveStateSync(const StateSync& data) {
    RW_PATCH(BattleNetWar, ReceiveStateSync, data);
    if (!AcceptFrame(data.frameIndex)) return;
    if (data.frameIndex > frameRecIndex) frameRecIndex = data.frameIndex;
    // Changes for a frame before the play index are noted in the late list. The binary search
    // keeps it sorted and unique: 5 goes between 3 and 7, and a second 5 finds itself and is not
    // added. The frame at the play index does not count as late.
    if (data.frameIndex < frameIndex) {
        const auto at = std::lower_bound(remedyIdxs.begin(), remedyIdxs.end(), data.frameIndex);
        if (at == remedyIdxs.end() || *at != data.frameIndex) remedyIdxs.insert(at, data.frameIndex);
    }
    bool added = false;
    FrameStateSyncs* frame = FrameSlot(data.frameIndex, added);
    if (added && !IsReceiveSync) {
        IsSync = true;
        IsReceiveSync = true;
        frameIndex = data.frameIndex - kNetWarPlayBehind;
    }
    if (MapBattleLogger::IsOpenLogger) {
        P::LogErrorFormat("接收到服务器数据：数据帧：{0}  当前帧：{1} 操作：{2}", data.frameIndex, frameIndex,
                          SyncTypeName(data.syncType));
        if (data.syncType == SyncType::Attack && data.attackResponse && _logic)
            for (const AttackResponse& attack : *data.attackResponse)
                if (dynamic_cast<WorldBossControl*>(_logic->ControlMgr().GetControlById(attack.attacker)))
                    P::LogErrorFormat("Boss 攻击 数据帧：{0}", data.frameIndex);
    }
    frame->AddStateSync(data);
}

FrameStateSyncs* BattleNetWar::GetFrameStateSync(std::int32_t index) {
    RW_PATCH(BattleNetWar, GetFrameStateSync, index);
    const auto it = bFrameSyncs.find(index);
    if (it == bFrameSyncs.end()) return nullptr;
    FrameStateSyncs* frame = it->second;
    bFrameSyncs.erase(it);
    return frame;
}

// The last frame index the room may play without newer data. Data up to 200 with an allowance of
// 50, for instance, lets it reach 250, and TryStopSync stops it at 251.
std::int32_t BattleNetWar::MaxMissingFrame() const {
    RW_PATCH(BattleNetWar, MaxMissingFrame);
    return frameRecIndex + (NetWarIsBossRoom(_logic) ? MapBattleConfig::MaxBossMissingFrame
                                                     : MapBattleConfig::MaxMissingFrame);
}

bool BattleNetWar::IsMissingSync() const {
    RW_PATCH(BattleNetWar, IsMissingSync);
    return frameIndex - MapBattleConfig::MaxMissingFrame < frameRecIndex;
}

bool BattleNetWar::IsErrorSync() const {
    RW_PATCH(BattleNetWar, IsErrorSync);
    return frameIndex > MaxMissingFrame() || frameRecIndex - frameIndex > MapBattleConfig::MaxValidFrame;
}

// Limits how often the request goes out: asking at frame 100 with a count of 50 sets the mark to
// 150, and the next request waits until frame 151.
void BattleNetWar::Heartbeat(std::int32_t count) {
    if (heartFrameIndex >= frameIndex) return;
    heartFrameIndex = frameIndex + count;
    if (IMapBattleMgr* mgr = MapBattleController::BattleMgr())
        mgr->ReqSyncFrameIndex(_logic ? _logic->fightRoomId() : 0);
}

bool BattleNetWar::TryStopSync(bool isOver, bool& isNetworkError, std::int32_t& frameCount) {
    RW_PATCH(BattleNetWar, TryStopSync, isOver, isNetworkError, frameCount);
    // A finished fight skips the missing-frame check, so the rest of it can play out though no
    // newer frames come.
    if (!isOver) {
        const std::int32_t maxMissing = MaxMissingFrame();
        // Asks a little before the limit, from frame 281 when the limit is 300, so that a newer
        // frame can still arrive before the room has to stop.
        if (NetWarIsBossRoom(_logic) && frameIndex > maxMissing - 20)
            Heartbeat(MapBattleConfig::MaxBossMissingFrame);
        if (frameIndex > maxMissing) {
            isNetworkError = true;
            frameCount = 0;
            ++stopCount;
            return true;
        }
    }
    isNetworkError = false;
    if (IsNeedQuickenPlay) {
        const std::int32_t diff = frameRecIndex - frameIndex;
        const std::int32_t valid = MapBattleConfig::MaxValidFrame;
        // Catch-up starts above MaxValidFrame and ends below MinValidFrame; a lag between the two
        // leaves it running or not, as it was.
        if (diff > valid && !IsQuickenPlay) {
            IsQuickenPlay = true;
            // The speed is chosen once, from the lag at the start, and kept in frameQuickCount for
            // the following ticks. With a MaxValidFrame of 100, a lag of 150 gives 2 frames a
            // tick, 250 gives 4 and 350 gives 6; the larger limit is tested first because 350
            // passes both. The new mode takes 4 whatever the lag.
            std::int32_t count = 2;
            if (MBattleData::IsNewQuickenPlay)
                count = 4;
            else if (diff > 3 * valid)
                count = 6;
            else if (diff > 2 * valid)
                count = 4;
            frameQuickCount = count;
            frameCount = count;
            ++catchUpCount;
            return false;
        }
        if (diff < MapBattleConfig::MinValidFrame) {
            IsQuickenPlay = false;
        } else if (IsQuickenPlay) {
            frameCount = frameQuickCount;
            return false;
        }
    }
    if (_logic) {
        _logic->frameTimes = 1.0f;
        _logic->renderTimes = 1.0f;
    }
    frameCount = 1;
    return false;
}

void BattleNetWar::FrameUpdate(float dt) {
    RW_PATCH(BattleNetWar, FrameUpdate, dt);
    if (_logic) _logic->ControlMgr().FrameUpdate(dt);
    ++frameIndex;
}

void BattleNetWar::GameOverNotReceivedSync(std::int32_t endframeIndex) {
    RW_PATCH(BattleNetWar, GameOverNotReceivedSync, endframeIndex);
    // Serves a fight that ended before its first frame came. Setting IsReceiveSync keeps a frame
    // arriving afterwards from placing the play index again.
    if (IsReceiveSync || !AcceptFrame(endframeIndex)) return;
    IsSync = true;
    IsReceiveSync = true;
    frameIndex = endframeIndex;
}

void BattleNetWar::AddNetObjects(const std::vector<AddObjectResponse>& list, bool isCover) {
    RW_PATCH(BattleNetWar, AddNetObjects, list, isCover);
    if (!_logic) return;
    BattleLogic& room = *_logic;
    // By unit index, the first entry of an index winning.
    std::map<std::int32_t, const AddObjectResponse*> byIndex;
    for (const AddObjectResponse& entry : list)
        byIndex.emplace(entry.index, &entry);
    const auto report = [&room](const AddObjectResponse& entry) {
        const std::string text = "战斗对象 index：" + std::to_string(entry.index) +
                                 " fightRoomId:" + std::to_string(room.fightRoomId()) +
                                 " roleId:" + std::to_string(entry.roleId) + " 没有部队数据！！！！";
        P::LogError(text);
        ReportLinks::ErrorReporter()->PostException(text, "exception", "luaexception", "");
    };
    room.ControlMgr().ForeachControls([&](UnitControl& control) {
        const auto it = byIndex.find(control.index());
        if (it == byIndex.end()) {
            // With isCover the list is taken as the room's whole set of units, so a unit it lacks
            // is removed; otherwise such units stay untouched.
            if (isCover) room.ControlMgr().RemoveControl(control);
            return;
        }
        if (!it->second->HasArmyData()) {
            report(*it->second);
            return;
        }
        BattleArmyInfo info;
        info.Pack(*it->second);
        if (UnitModel* model = control.Model()) {
            model->SetModel(info);
            model->SetStatus(2);
        }
        control.ResetControl();
        byIndex.erase(it);
    });
    for (const AddObjectResponse& entry : list) {
        if (!entry.HasArmyData()) {
            report(entry);
            continue;
        }
        ++UnitCount;
        BattleArmyInfo info;
        info.Pack(entry);
        UnitControl* borrowed = nullptr;
        if (MapBattleController::TryGetMarchControl(entry.index) &&
            MapBattleController::Instance().TryBorrowControl(room, entry.index, borrowed)) {
            if (UnitModel* model = borrowed->Model()) {
                model->SetModel(info);
                model->SetStatus(2);
            }
            borrowed->ResetControl();
        } else {
            room.ControlMgr().AddControl(&room, info);
        }
    }
    if (room.IsFocus()) MapBattleController::Instance().ChangedFocusPanel(room);
}

void BattleNetWar::RemoveNetObjects(const std::vector<AddObjectResponse>& list) {
    RW_PATCH(BattleNetWar, RemoveNetObjects, list);
    if (!_logic) return;
    for (const AddObjectResponse& entry : list) {
        --UnitCount;
        _logic->ControlMgr().RemoveControl(entry.index);
        if (_logic->IsFocus()) MapBattleController::Instance().ChangedFocusPanel(*_logic);
    }
}

void BattleNetWar::AttackHurt(const AttackResponse& response, std::int32_t attacker) {
    RW_PATCH(BattleNetWar, AttackHurt, response, attacker);
    // Skill 0, a skill without a record and a delay of 0 all fall through to the immediate hurt. A
    // SkillDelay of 1500 is passed to the timer as 1.5.
    if (response.heroSkill != 0) {
        const ::map_skill* skill = DataManager::Instance().GetMapSkill(response.heroSkill);
        if (skill && skill->SkillDelay > 0) {
            std::shared_ptr<VexaLib::DelayTimeData> wait =
                VexaLib::TimerMgr::DelayTime(static_cast<float>(skill->SkillDelay) / 1000.0f);
            wait->callback = Delegate<void()>(this, &BattleNetWar::FireDueHurts);
            m_delayedHurts.push_back({std::move(wait), response, attacker});
            return;
        }
    }
    OnHurt(response, attacker);
}

void BattleNetWar::FireDueHurts() {
    // Every hurt whose wait has ended, in the order of their ends (equal ends in arrival order).
    std::vector<DelayedHurt> due;
    std::erase_if(m_delayedHurts, [&due](DelayedHurt& h) {
        if (!h.wait->IsCompleted()) return false;
        due.push_back(std::move(h));
        return true;
    });
    // The list stands in arrival order, which can differ from end order when delays differ: ends
    // of 2.0, 1.5 and 2.0 are applied as second, first, third.
    std::stable_sort(due.begin(), due.end(), [](const DelayedHurt& a, const DelayedHurt& b) {
        return a.wait->endTime < b.wait->endTime;
    });
    // Due hurts have left the member list by now, so a Hurt that adds or stops delayed hurts
    // cannot upset this loop.
    for (const DelayedHurt& h : due)
        OnHurt(h.response, h.attacker);
}

void BattleNetWar::OnHurt(const AttackResponse& response, std::int32_t attacker) {
    if (!_logic) return;
    // A target whose control has gone, which can happen during a skill's delay, is skipped.
    for (const Target& target : response.targets)
        if (UnitControl* control = _logic->ControlMgr().GetControlById(target.index))
            control->Hurt(target, attacker);
}
