/*
 * Drives a pooled fight room from the moment it is taken to its result and clean-up. The lock-step
 * clock calls FrameUpdate, which takes state syncs from the net side and sends them through a
 * table keyed by sync type to handlers that change units in the control registry; rendering
 * follows in the same call. An end notice fixes the result and a wait frame, and once the net
 * side's frame index has passed that frame the room reports itself and asks the controller to
 * destroy it. Result fields outlive the release, because the closing effect may still be waiting
 * on a timer. OnInit must therefore settle that effect before it prepares the next fight.
 */
#include "worldmap/battle/battle_logic.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <typeindex>

#include "assets/class_obj_pool.h"
#include "config/data_manager.h"
#include "config/generated/records/buildings.h"
#include "foundation/base/date_time_text.h"
#include "foundation/mono/timer_manager.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/time.h"
#include "util/p.h"
#include "worldmap/battle/map_battle_config.h"
#include "worldmap/battle/map_battle_controller.h"
#include "worldmap/battle/unit_control_modules.h"
#include "worldmap/battle/unit_render_mgr.h"
#include "worldmap/core/map/scene_element_registry.h"
#include "worldmap/core/map/world_map_util.h"
#include "worldmap/core/map_config_mgr.h"
#include "worldmap/elements/monster.h"

void LockStepLogic::OnInit(BattleLogic* logic_) {
    RW_PATCH(LockStepLogic, OnInit, logic_);
    ModuleLogic::OnInit(logic_);
    // Both clocks restart together. As they are equal at zero, the first UpdateLogic of a fight
    // runs a tick at once instead of waiting an interval.
    m_fAccumilatedTime = 0.0;
    m_fNextGameTime = 0.0;
}

void LockStepLogic::OnRelease() {
    RW_PATCH(LockStepLogic, OnRelease);
}

void LockStepLogic::UpdateLogic(float dt) {
    RW_PATCH(LockStepLogic, UpdateLogic, dt);
    if (!_logic) return;
    BattleLogic& room = *_logic;
    // dt is in seconds, the clocks are in milliseconds, and frameTimes speeds up or slows down the
    // fight: dt 0.02 at frameTimes 2 adds 40 ms.
    m_fAccumilatedTime += static_cast<double>(dt) * 1000.0 * static_cast<double>(room.frameTimes);
    // An if and not a loop, so a long stall is caught up by one tick per call. With an interval of
    // 100, a first dt of 0.35 s gives 350 against 0: one tick runs and the next is due at 100,
    // leaving the backlog to the following calls.
    if (m_fNextGameTime <= m_fAccumilatedTime) {
        room.FrameUpdate();
        m_fNextGameTime += MapBattleConfig::SYNC_LOOP_INTERVAL;
    }
    room.RenderUpdate(room.frameTimes * dt);
}

BattleLogic::BattleLogic(std::unique_ptr<BattleNetWar> net, std::unique_ptr<BattleRenderWar> render)
    : m_controlMgr(std::make_unique<UnitControlMgr>(this)),
      m_net(std::move(net)),
      m_render(std::move(render)) {
    mSyncActions.reserve(8);
    // Handlers are member pointers looked up by the sync's number. Attack and HpChange share a
    // handler, as do Move and Stop, so a change to either shared handler affects both kinds.
    mSyncActions[static_cast<std::int32_t>(SyncType::Attack)] = &BattleLogic::OnSyncAttack;
    mSyncActions[static_cast<std::int32_t>(SyncType::HpChange)] = &BattleLogic::OnSyncAttack;
    mSyncActions[static_cast<std::int32_t>(SyncType::Move)] = &BattleLogic::OnSyncMove;
    mSyncActions[static_cast<std::int32_t>(SyncType::AddORRemoveObject)] = &BattleLogic::OnSyncObject;
    mSyncActions[static_cast<std::int32_t>(SyncType::SpeedChange)] = &BattleLogic::OnSyncSpeed;
    mSyncActions[static_cast<std::int32_t>(SyncType::PowerChange)] = &BattleLogic::OnSyncPower;
    mSyncActions[static_cast<std::int32_t>(SyncType::Stop)] = &BattleLogic::OnSyncMove;
    mSyncActions[static_cast<std::int32_t>(SyncType::BuffChange)] = &BattleLogic::OnSyncBuff;
    mSyncActions[static_cast<std::int32_t>(SyncType::NewPushAtk)] = &BattleLogic::OnNewPushAtk;
    logger = std::make_shared<MapBattleLogger>();
    // Done in the body because m_renderMgr is declared after m_controlMgr and does not exist yet
    // when the registry is built.
    m_controlMgr->SetNotify(m_renderMgr.get());
}

BattleLogic::~BattleLogic() {
    // The timer callback holds this object, so a pending one has to be stopped before the memory
    // goes.
    if (m_overTimer) TimerManager::StopTimer(TimerCallBack(this, &BattleLogic::PlayerOverEffect));
}

void BattleLogic::OnInit() {
    RW_PATCH(BattleLogic, OnInit);
    // The last fight's end effect still waits: it plays now, before this fight's values come.
    if (m_overTimer) PlayerOverEffect();
    // Comes before the net and render sides are initialised, since the choice can replace the
    // registry object and a pointer taken earlier would dangle.
    ChooseControlMgr();
    m_net->OnInit(this);
    m_render->OnInit(this);
    logicLockstep.OnInit(this);
    state = eBattleState::Battle;
    frameTimes = 1.0f;
    renderTimes = 1.0f;
    IsStartFight = false;
}

// Picks the unit registry that fits the room's class and the current branch switch, keeping the
// existing object when its kind already matches. It runs at each take because the switch may have
// changed while the room lay in the pool.
void BattleLogic::ChooseControlMgr() {
    RW_PATCH(BattleLogic, ChooseControlMgr);
    enum class Kind { Plain, Sort, Branch };
    Kind kind = Kind::Plain;
    // typeid looks at the dynamic class, which is the concrete room class only once construction
    // is complete; in the BattleLogic constructor it would name the base.
    if (MBattleData::SortCullWars.contains(std::type_index(typeid(*this))))
        kind = MBattleData::IsOpenBranchControl ? Kind::Branch : Kind::Sort;
    UnitControlMgr* now = m_controlMgr.get();
    const Kind current = dynamic_cast<UnitBranchControlMgr*>(now) ? Kind::Branch
                         : dynamic_cast<UnitSortControlMgr*>(now) ? Kind::Sort
                                                                  : Kind::Plain;
    if (kind == current) return;
    // The old registry is released before the assignment below destroys it.
    m_controlMgr->OnRelease();
    if (kind == Kind::Branch)
        m_controlMgr = std::make_unique<UnitBranchControlMgr>(this);
    else if (kind == Kind::Sort)
        m_controlMgr = std::make_unique<UnitSortControlMgr>(this);
    else
        m_controlMgr = std::make_unique<UnitControlMgr>(this);
    // A new registry knows no listener yet; without this the render registry would hear nothing
    // from it.
    m_controlMgr->SetNotify(m_renderMgr.get());
}

void BattleLogic::OnRelease() {
    RW_PATCH(BattleLogic, OnRelease);
    // The renders go first: they still look at their controls.
    m_renderMgr->OnRelease();
    ControlMgr().OnRelease();
    m_net->OnRelease();
    m_render->OnRelease();
    logicLockstep.OnRelease();
    // A pooled room keeps nothing of its fight: queued skills would show in the next room.
    m_skillEnv->Dispose();
    logger->OnRelease();
    digest.Reset();
    executedFrames = 0;
    executedSyncs = 0;
    remedyFrames = 0;
    rejoins = 0;
    // Back to unset, which differs from an empty list: unset makes OnDestroyBattle treat all units
    // as alive, an empty list none of them.
    aliveIndex.reset();
}

bool BattleLogic::IsResetBattle() const {
    RW_PATCH(BattleLogic, IsResetBattle);
    return m_net->IsErrorSync();
}

bool BattleLogic::IsCanOver() const {
    RW_PATCH(BattleLogic, IsCanOver);
    // The difference may be negative once the wait frame has passed, and that also counts as
    // ready. If MaxValidFrame were 10, a wait frame of 115 at frame 100 gives 15 < 20, so true; at
    // frame 90 it gives 25, so false.
    return state == eBattleState::Over &&
           waitframeIndex - m_net->frameIndex < 2 * MapBattleConfig::MaxValidFrame;
}

bool BattleLogic::IsFocus() const {
    RW_PATCH(BattleLogic, IsFocus);
    return m_fightRoomId == MBattleData::focusFightRoomId;
}

bool BattleLogic::IsPlayRender() const {
    RW_PATCH(BattleLogic, IsPlayRender);
    // False only while both the global switch and this room's net side call for quick play. The
    // sync handlers then skip attack actions, while damage from OnSyncAttack is still applied.
    return !(MBattleData::IsNewQuickenPlay && m_net->IsQuickenPlay);
}

void BattleLogic::InitJoInRoom(const FightRoomInfoResponse& room, eFightType fightType_) {
    RW_PATCH(BattleLogic, InitJoInRoom, room, fightType_);
    SetFightRoomId(room.fightRoomId);
    fightType = fightType_;
    UpdateRoom(room);
    // UpdateRoom has just counted this first entry as a rejoin, so the count is put back to zero.
    rejoins = 0;
    if (!room.objects.empty()) slotId = room.objects.front().slotId;
    // Read after UpdateRoom, which hands the room's data to the net side.
    _HpPosition = m_net->WarPosition;
    logger->OnInit(m_fightRoomId);
    if (fightType == eFightType::Boss) MapBattleLogger::SetBattleLogger(logger);
}

void BattleLogic::UpdateRoom(const FightRoomInfoResponse& room) {
    RW_PATCH(BattleLogic, UpdateRoom, room);
    isDisconnection = false;
    SetFightRoomId(room.fightRoomId);
    ++rejoins;
    m_net->SetRoomInfo(room);
}

void BattleLogic::ShowGround() {
    RW_PATCH(BattleLogic, ShowGround);
    m_render->NotifyShowGround();
    // The five seconds turned into a frame count: an interval of 0.25 gives 20 frames. Past that
    // age, showing the ground of a focused room sends no start entry.
    const float young = 5.0f / MapBattleConfig::LOOP_INTERVAL;
    if (!IsStartFight && IsFocus() && static_cast<float>(m_net->frameIndex) < young)
        BattleLog(1, 0, 0, 0, 0, "", 0, 0);
}

void BattleLogic::NotifyShowGround() {
    RW_PATCH(BattleLogic, NotifyShowGround);
    m_render->NotifyShowGround();
}

// One logic tick: late frames first, then as many current frames as the net side allows, then the
// check whether the room is finished. The net side may stop the tick through TryStopSync, in which
// case none of this runs.
void BattleLogic::FrameUpdate() {
    RW_PATCH(BattleLogic, FrameUpdate);
    if (!m_net->IsSync) return;
    bool isNetworkError = false;
    std::int32_t frameCount = 0;
    if (m_net->TryStopSync(state == eBattleState::Over, isNetworkError, frameCount)) return;
    // The list is moved out before it is walked, so indices added by a handler meanwhile wait for
    // the next tick and cannot invalidate the loop.
    const std::vector<std::int32_t> late = std::move(m_net->remedyIdxs);
    m_net->remedyIdxs.clear();
    for (const std::int32_t index : late)
        if (ExecuteFrame(index)) ++remedyFrames;
    for (std::int32_t i = 0; i < frameCount; ++i) {
        // The index is read afresh on each pass because the net side's FrameUpdate runs between
        // passes. The frame's syncs are applied before that update.
        ExecuteFrame(m_net->frameIndex);
        m_net->FrameUpdate(frameTimes * MapBattleConfig::LOOP_INTERVAL);
    }
    // Strictly past the wait frame: with a wait frame of 101, the room still runs at 101 and ends
    // once the index is 102.
    if (state == eBattleState::Over && waitframeIndex < m_net->frameIndex) {
        // Copied because the room is torn down by DestroyBattle, while the ground still has to be
        // removed by id afterwards.
        const std::int64_t id = m_fightRoomId;
        // Units enter the digest while the registry still holds them, and before the callback,
        // which can read the finished digest. OnRelease resets it.
        digest.SetUnits(ControlMgr());
        if (OnRoomEnded) OnRoomEnded(*this);
        MapBattleController& controller = MapBattleController::Instance();
        controller.DestroyBattle(id, true);
        controller.RemoveFovGround(id);
    }
}

// Applies the syncs stored for one frame in list order. Returns false when there is no container
// for the index, and then no count or digest changes; an empty container still counts as an
// executed frame.
bool BattleLogic::ExecuteFrame(std::int32_t index) {
    RW_PATCH(BattleLogic, ExecuteFrame, index);
    FrameStateSyncs* frame = m_net->GetFrameStateSync(index);
    if (!frame) return false;
    if (MapBattleLogger::IsOpenLogger && MapBattleLogger::battleLogger())
        P::LogErrorFormat("执行帧指令  ：{0}   {1}", m_net->frameIndex,
                          static_cast<std::int32_t>(frame->list.size()));
    // The container goes back to its pool even when a handler throws.
    struct ReleaseFrame {
        FrameStateSyncs* frame;
        ~ReleaseFrame() { frame->Release(); }
    } release{frame};
    ++executedFrames;
    executedSyncs += static_cast<std::int32_t>(frame->list.size());
    // Added before the handlers run, so the digest covers the frame as received, including syncs
    // whose type has no handler.
    digest.AddFrame(index, frame->list.data(), frame->list.size());
    for (const StateSync& sync : frame->list) {
        const auto it = mSyncActions.find(static_cast<std::int32_t>(sync.syncType));
        if (it != mSyncActions.end()) (this->*(it->second))(sync);
    }
    return true;
}

void BattleLogic::RenderUpdate(float dt) {
    RW_PATCH(BattleLogic, RenderUpdate, dt);
    m_render->Update(frameTimes * dt);
    m_skillEnv->Tick(frameTimes * dt);
}

void BattleLogic::LateUpdate(float dt) {
    RW_PATCH(BattleLogic, LateUpdate, dt);
    m_render->LateUpdate(dt);
}

void BattleLogic::OnSyncMove(const StateSync& sync) {
    RW_PATCH(BattleLogic, OnSyncMove, sync);
    if (!sync.moveResponse) return;
    const MoveResponse& move = *sync.moveResponse;
    UnitControl* control = ControlMgr().GetControlById(move.index);
    if (!control) return;
    // A speed of zero or less leaves the unit's present speed alone. The speed is set first so
    // that the move starts with it.
    if (move.speed > 0.0f) control->SetSpeed(move.speed);
    control->GetModule<MoveControlModlue>()->StartMove(move.positions);
}

void BattleLogic::OnSyncAttack(const StateSync& sync) {
    RW_PATCH(BattleLogic, OnSyncAttack, sync);
    if (!sync.attackResponse) return;
    for (const AttackResponse& response : *sync.attackResponse) {
        if (response.targets.empty()) continue;
        // Damage is applied whether or not the attack is shown; the checks below hold back just
        // the attacker's action.
        m_net->AttackHurt(response, response.attacker);
        if (response.mainTargetID <= 0 || !IsPlayRender()) continue;
        if (UnitControl* attacker = ControlMgr().GetControlById(response.attacker))
            attacker->GetModule<AttackControlModlue>()->DoAction(response);
    }
    // The boss is notified after the whole list, so several hits in one sync lead to one
    // notification here.
    if (MonsterUnitControl* boss = m_net->bossControl.Get(); boss && boss->IsHpChanged)
        boss->NotifyHpChanged();
}

void BattleLogic::OnSyncObject(const StateSync& sync) {
    RW_PATCH(BattleLogic, OnSyncObject, sync);
    if (!sync.addOrRemoveObject) return;
    if (sync.addOrRemoveObject->isAdd)
        m_net->AddNetObjects(sync.addOrRemoveObject->objects, false);
    else
        m_net->RemoveNetObjects(sync.addOrRemoveObject->objects);
}

void BattleLogic::OnSyncSpeed(const StateSync& sync) {
    RW_PATCH(BattleLogic, OnSyncSpeed, sync);
    if (!sync.speedChange) return;
    if (UnitControl* control = ControlMgr().GetControlById(sync.speedChange->index))
        control->SetSpeed(sync.speedChange->speed);
}

void BattleLogic::OnSyncPower(const StateSync& sync) {
    RW_PATCH(BattleLogic, OnSyncPower, sync);
    if (!sync.powerChange) return;
    if (UnitControl* control = ControlMgr().GetControlById(sync.powerChange->index))
        control->SetPower(sync.powerChange->power);
}

void BattleLogic::OnSyncBuff(const StateSync& sync) {
    RW_PATCH(BattleLogic, OnSyncBuff, sync);
    if (!sync.buffResponse) return;
    // One real-time reading serves the whole list, so buffs arriving together share the same start
    // time, independent of frameTimes.
    const auto curTime = static_cast<float>(engine::Time::RealtimeSinceStartup());
    for (const BuffResponse& buff : *sync.buffResponse) {
        if (!buff.isAdd) continue;  // removals are not applied here
        if (UnitControl* control = ControlMgr().GetControlById(buff.index)) control->SetBuff(buff, curTime);
    }
}

void BattleLogic::OnNewPushAtk(const StateSync& sync) {
    RW_PATCH(BattleLogic, OnNewPushAtk, sync);
    if (!sync.atkHps) return;
    // With nothing rendered or during quick play the whole sync is dropped, including the
    // OnSyncAttack call at the end.
    if (m_render->RenderCount() == 0 || !IsPlayRender()) return;
    // The pushed values go to the shown units in the order of the render registry.
    const std::vector<std::int64_t>& hps = *sync.atkHps;
    // Advances only for renders that exist, so a null entry uses up no value. With values 50 and
    // 70 and renders A, null, B, A gets 50 and B gets 70; the callback then returns true to end
    // the walk before it reads past the list.
    std::size_t next = 0;
    if (m_renderMgr && !hps.empty())
        m_renderMgr->Renders().Foreach([&hps, &next](std::int32_t, UnitRender* render) {
            if (!render) return false;
            render->OnChangedHealth(hps[next], AttackType::DEFAULT_AttackType);
            return ++next >= hps.size();
        });
    OnSyncAttack(sync);
}

// Turns the end notice into the room's result and sets how long the room lives on. The room is not
// destroyed here: FrameUpdate does that once waitframeIndex has passed, and OnDestroyBattle then
// uses the flags set here.
void BattleLogic::OnBattleOver(const FightingEndResponse& end) {
    RW_PATCH(BattleLogic, OnBattleOver, end);
    state = eBattleState::Over;
    aliveIndex = end.aliveIndex;
    // A frame beyond the room's range ends the room where it stands.
    endframeIndex = m_net->AcceptFrame(end.frameIndex) ? end.frameIndex : m_net->frameIndex;
    slotId = end.slotId;
    m_net->GameOverNotReceivedSync(endframeIndex);
    const std::int32_t frameIndex = m_net->frameIndex;
    // With an interval of 0.25 and MaxValidFrame 10, at frame 100: an end at 130 is more than 20
    // ahead, so the wait is cut to 100 + 20 = 120; an end at 110 is near, so the room waits until
    // 110 + 4 = 114. Without the delay it waits until 101.
    if (IsDelayOver) {
        if (endframeIndex - frameIndex > 2 * MapBattleConfig::MaxValidFrame)
            waitframeIndex =
                frameIndex + static_cast<std::int32_t>(std::floor(5.0f / MapBattleConfig::LOOP_INTERVAL));
        else
            waitframeIndex =
                endframeIndex + static_cast<std::int32_t>(std::floor(1.0f / MapBattleConfig::LOOP_INTERVAL));
    } else {
        waitframeIndex = frameIndex + 1;
    }
    // Legion 0 means no legion here. Two players without one would compare equal, so in that case
    // the former owner's role id must match as well.
    const std::int64_t myLegion = MBattleData::legionIndex();
    IsGuardian =
        end.legionIndexOld == myLegion && (end.legionIndexOld != 0 || end.roleIdOld == MBattleData::roleId);
    // Needs IsGuardian from above. For an outsider, a change of holder counts as a win: with own
    // legion 7 and old holder 3, a winner of 7 or 9 gives true and a winner of 3 gives false. A
    // guardian of legion 3 has lost if 9 wins.
    IsVictory = end.winRoleId == MBattleData::roleId ||
                (end.legionIndex != 0 &&
                 (end.legionIndex == myLegion || (!IsGuardian && end.legionIndex != end.legionIndexOld)));
    // Cleared before the early returns, so a pooled room cannot carry the previous fight's city
    // result into one that was not over a city.
    IsCity = false;
    winDest.clear();
    if (end.itemId < 1) return;
    const ::buildings* building = DataManager::Instance().GetBuildingById(end.itemId);
    if (!building || building->type != 1) return;
    IsCity = true;
    // The suffix is added before the length limit, so it counts towards the limit and can itself
    // be cut.
    const auto shownName = [](const std::string& nickname) {
        std::string name = nickname;
        if (MBattleData::BattleSceneType == Game::DB::SceneType::CampMap) name += MBattleData::CampSuffixName;
        return WorldMapUtil::GetStrLimitSize(name);
    };
    std::string name;
    const Game::DB::map_slot slot = MapConfigMgr::Instance().GetMapSlotData(slotId);
    // The slot's configured name is the fallback; the nickname from the notice replaces it when
    // present. The lookup relies on slotId having been taken from the notice above.
    if (slot.nameId >= 1) name = DataManager::Instance().GetLanguageByID(slot.nameId);
    if (!end.nicknameUser.empty()) name = shownName(end.nicknameUser);
    // A guardian's text names the defended place, an attacker's success names the winner, and an
    // attacker's failure carries no name.
    if (IsGuardian) {
        winDest = name + (IsVictory ? "守护成功" : "守护失败");
    } else {
        name = end.nicknameWin.empty() ? std::string() : shownName(end.nicknameWin);
        winDest = IsVictory ? name + "攻打成功" : std::string("攻打失败");
    }
}

// Empties the room's registry, handing surviving armies back to their legion's march, then reports
// those legions and plays the closing effect. The effect needs a room that ended by itself and
// whose war is shown; other closings stop after the hand-back.
void BattleLogic::OnDestroyBattle(bool isOver) {
    RW_PATCH(BattleLogic, OnDestroyBattle, isOver);
    // Armies that survive go back to their march; every other unit leaves with the room.
    std::vector<std::int32_t> legions;
    MapBattleController& controller = MapBattleController::Instance();
    ControlMgr().ForeachControls([&](UnitControl& control) {
        const std::int32_t index = control.index();
        auto* army = dynamic_cast<ArmyUnitControl*>(&control);
        // Without an end notice there is no list, so the room closing early costs no army its
        // march.
        const bool alive =
            !aliveIndex || std::find(aliveIndex->begin(), aliveIndex->end(), index) != aliveIndex->end();
        UnitModel* model = control.Model();
        auto* legion =
            army && model
                ? dynamic_cast<LegionUnitControl*>(MapBattleController::TryGetMarchControl(-model->troopsId))
                : nullptr;
        // An army goes back only if it is alive, not in the death state, and its legion exists,
        // still holds it and is not in army status 2. Failing one of these, it is removed.
        if (!army || !alive || control.IsEnterState(eUnitState::Death) || !legion ||
            !legion->IsHasArmy(control) || legion->IsEnterArmyStatus(2)) {
            ControlMgr().RemoveControl(control);
            return;
        }
        // The fight's buffs are dropped before the control changes registry, so they do not travel
        // with the army.
        model->buffInfos.clear();
        UnitControl* moved = nullptr;
        // On success the control belongs to the march side, and its fight state is wiped: idle,
        // the legion's status, no power. On failure these steps are skipped, but the legion is
        // still refreshed below.
        if (controller.TryStillControl(*this, index, moved)) {
            moved->EnterState(eUnitState::Idle, StateParam{});
            if (const UnitModel* legionModel = legion->Model()) model->status = legionModel->status;
            model->Power = 0;
            moved->OnClearBattle();
            moved->ResetControl();
            // A march shown without its render keeps none for the army that came back.
            if (!legion->isRender)
                if (UnitRenderMgr* marchRenders = MapBattleController::MarchRenderMgr())
                    marchRenders->RemoveRender(*moved);
        }
        if (const UnitModel* legionModel = legion->Model()) legion->SetStatus(legionModel->status, false);
        legion->ResetControl();
        legion->SetAngle(legion->LegionAngle);
        legions.push_back(std::abs(legion->index()));
    });
    if (IMapBattleMgr* mgr = MapBattleController::BattleMgr()) mgr->CheckFightRoomRequest({}, legions);
    if (!isOver || !m_render->IsShowWar()) return;
    // A captured city gets its own effect first and the closing effect half a second later; other
    // results get the closing effect immediately.
    const bool tookCity = !IsGuardian && IsVictory && IsCity && fightType != eFightType::CampBoss &&
                          fightType != eFightType::CampMonster;
    if (!tookCity) {
        PlayerOverEffect();
        return;
    }
    PlayWorldEffect(MapBattleConfig::GameOver_CityEffectId, WarPosition(), 30);
    // Marks the wait so that the next OnInit or the destructor can settle it, as the release
    // leaves the timer running.
    m_overTimer = true;
    TimerManager::StartTimer(TimerCallBack(this, &BattleLogic::PlayerOverEffect), 0.5f);
}

void BattleLogic::PlayerOverEffect() {
    RW_PATCH(BattleLogic, PlayerOverEffect);
    // OnInit may call this before the timer fires; without the stop, the old callback would run
    // again in the middle of the next fight.
    TimerManager::StopTimer(TimerCallBack(this, &BattleLogic::PlayerOverEffect));
    m_overTimer = false;
    // The shared battle data is set before the monster and the log are told of the end. In the
    // delayed case these fields are read after OnRelease, which must therefore leave slotId,
    // fightType, IsVictory and winDest untouched.
    MBattleData::slotId = slotId;
    MBattleData::fightType = static_cast<std::int32_t>(fightType);
    if (fightType == eFightType::CampBoss || fightType == eFightType::CampMonster) {
        // The slot may hold nothing or another kind of element; the cast then gives null and the
        // monster step is skipped.
        if (auto* monster = dynamic_cast<GameMap::Things::Monster*>(SceneElementRegistry::Get(slotId)))
            monster->OnOverBattle(IsVictory);
    }
    BattleLog(2, 0, 0, IsVictory ? 1 : 0, 0, winDest, 0, 0);
}

void BattleLogic::OnDisconnection() {
    RW_PATCH(BattleLogic, OnDisconnection);
    isDisconnection = true;
}

void BattleLogic::BattleLog(std::int32_t type, std::int32_t atkId, std::int32_t defId, std::int32_t arg1,
                            std::int32_t arg2, const std::string& arg_str, std::int32_t arg3,
                            std::int32_t arg4) {
    RW_PATCH(BattleLogic, BattleLog, type, atkId, defId, arg1, arg2, arg_str, arg3, arg4);
    // With no battle manager installed the entry is dropped silently.
    if (IMapBattleMgr* mgr = MapBattleController::BattleMgr())
        mgr->SendBattleStepLog(0, m_fightRoomId, type, atkId, defId, arg1, arg2, arg_str, arg3, arg4);
}

void BattleLogic::PlayWorldEffect(std::int32_t effectId, engine::Vector3 position, std::int32_t layer) {
    RW_PATCH_STATIC(BattleLogic, PlayWorldEffect, effectId, position, layer);
    if (AddWorldEffect) {
        AddWorldEffect(effectId, position, layer);
        return;
    }
    P::LogWarningFormat("BattleLogic: no world effects installed, effect {0} not shown", effectId);
}
