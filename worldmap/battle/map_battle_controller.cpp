/*
 * Routes the fight-room notices into two registries keyed by fightRoomId: grounds, filled by
 * ReceiveFovGround, and battleLogics, filled by ReceiveJoInRoom for a room that already has a
 * ground. DoStartController registers the frame callbacks and sets m_IsDoBattle, which the room
 * notices check before acting; DoEndController undoes this and empties the registries and pools.
 * Each frame Update steps the marches, then the rooms, and LateUpdate takes them the other way
 * round. CheckInBattle puts the focused room's id in MBattleData, where CheckShowUnitMax reads it.
 * Marches live outside the rooms in marchLogic, under negated troop ids.
 */
#include "worldmap/battle/map_battle_controller.h"
#include "worldmap/battle/battle_floating_text_mgr.h"
#include "worldmap/battle/battle_head_hp.h"
#include "worldmap/battle/skill_mgr.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "assets/class_obj_pool.h"
#include "config/data_manager.h"
#include "foundation/base/text_parse.h"
#include "foundation/mono/timer_service.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/time.h"
#include "util/p.h"
#include "worldmap/battle/army_battle_panel_info.h"
#include "worldmap/battle/battle_ground.h"
#include "worldmap/battle/map_battle_config.h"
#include "worldmap/battle/map_battle_numbers.h"
#include "worldmap/battle/soldier_object_pool.h"
#include "worldmap/battle/soldier_unit_render.h"
#include "worldmap/core/map/map_camera_controller.h"
#include "worldmap/core/map_lua_net_bridge.h"
#include "worldmap/elements/e_element_cull_type.h"
#include "worldmap/elements/scene_element_ctrl.h"

namespace {

// A function-local static is built on first use, so a manager can be installed from any point of
// start-up. The shared_ptr keeps the installed manager alive until it is replaced or set to null.
std::shared_ptr<IMapBattleMgr>& InstalledBattleMgr() {
    static std::shared_ptr<IMapBattleMgr> mgr;
    return mgr;
}

// Row cache behind GetHeroCfg. It holds plain pointers to rows it does not own and is emptied at
// each DoStartController, so rows from an earlier run are not served again.
std::unordered_map<std::int32_t, const ::hero*>& HeroCfgs() {
    static std::unordered_map<std::int32_t, const ::hero*> cfgs;
    return cfgs;
}

// Building ids that ReceiveFovGround hands to CreateElement to build the ground for a fight type.
constexpr std::int32_t kCityGroundBuilding = 9501;
constexpr std::int32_t kBossGroundBuilding = 9505;
constexpr std::int32_t kOtherGroundBuilding = 9502;

}  // namespace

// marchLogic exists from construction on, so March() and the static march lookups work before
// DoStartController; only battle handling waits for the start.
MapBattleController::MapBattleController() : marchLogic(std::make_unique<MarchLogic>()) {
    RW_PATCH_CTOR(MapBattleController);
    s_live = this;
}

// Ends a battle run that is still open, then releases the marches. s_live is cleared last so that
// static lookups made during the teardown still reach this object, and only if it still points
// here, so a newer controller is not unhooked.
MapBattleController::~MapBattleController() {
    if (m_IsDoBattle) DoEndController();
    marchLogic->Release();
    if (s_live == this) s_live = nullptr;
}

void MapBattleController::OnInit() {
    RW_PATCH(MapBattleController, OnInit);
    GameWorldSingle::OnInit();
    Register();
}

// Clears nothing itself: the counters and focus are reset by DoStartController, the rooms and
// grounds by DoEndController.
void MapBattleController::Reset() {
    RW_PATCH(MapBattleController, Reset);
}

// An installed manager wins over the script bridge. The callers here test the result for null, and
// new ones should too.
IMapBattleMgr* MapBattleController::BattleMgr() {
    if (InstalledBattleMgr()) return InstalledBattleMgr().get();
    return MapLuaNetBridge::BattleMgr();
}

void MapBattleController::SetBattleMgr(std::shared_ptr<IMapBattleMgr> mgr) {
    InstalledBattleMgr() = std::move(mgr);
}

// Prepares one run. The shared counters and the focus live in statics that outlast a run, so they
// are zeroed here rather than in the constructor.
void MapBattleController::DoStartController() {
    RW_PATCH(MapBattleController, DoStartController);
    HeroCfgs().clear();
    MapCsUpdateMgr::RegisterUpdate(this);
    MapCsUpdateMgr::RegisterLateUpdate(this);
    MapCsUpdateMgr::RegisterFixedUpdate(this);
    if (TimerService* timers = TimerService::Inst())
        timers->RegisterPause(TimerService::Action(this, &MapBattleController::OnApplicationEnable),
                              TimerService::Action(this, &MapBattleController::OnApplicationDisable));
    // With no room in focus, the first room CheckInBattle picks counts as a change and is reported
    // to the scripts.
    MBattleData::focusFightRoomId = 0;
    MBattleData::CurShowSkillUIEffectCount = 0;
    SkillMgr::ResetCounts();
    BattleFloatingTextMgr::Instance().ResetCounts();
    BattleHeadHp::ResetCounts();
    // A missing, unparsable or non-positive setting leaves the current maximum as it is: "12" sets
    // 12, while "0" or "abc" changes nothing.
    if (const auto count = Rw::Tool::TryParseInt32(DataManager::Instance().GetValueByKey("iconquantity"));
        count && *count > 0)
        MBattleData::ShowSkillUIEffectMaxCount = *count;
    m_IsDoBattle = true;
    // Parsed once and kept for later runs, since DoEndController does not reset it.
    if (!MBattleData::SiegeVehiclePos)
        MBattleData::SiegeVehiclePos = MBattleData::ParseSiegeVehicleData(MBattleData::SiegeVehicleData);
}

// Takes the run down in dependency order: callbacks first, so no frame step enters a half-cleared
// state, then rooms and marches, then the pools, and the grounds last.
void MapBattleController::DoEndController() {
    RW_PATCH(MapBattleController, DoEndController);
    MapCsUpdateMgr::UnregisterUpdate(this);
    MapCsUpdateMgr::UnregisterLateUpdate(this);
    MapCsUpdateMgr::UnregisterFixedUpdate(this);
    // The actions are built from the same object and methods as in DoStartController, so that they
    // match the registered pair.
    if (TimerService* timers = TimerService::Inst())
        timers->UnregisterPause(TimerService::Action(this, &MapBattleController::OnApplicationEnable),
                                TimerService::Action(this, &MapBattleController::OnApplicationDisable));
    // The pointers are copied out and the registry emptied before any release, so a lookup made
    // while a room is being released finds no room, and no release can disturb a walk over the
    // registry.
    std::vector<BattleLogic*> logics;
    for (const auto& [id, logic] : battleLogics.Coms())
        logics.push_back(logic);
    battleLogics.Clear();
    for (BattleLogic* logic : logics)
        logic->Release();
    marchLogic->Release();
    Pool::ClassObjPool<CityBattleLogic>::Clear();
    Pool::ClassObjPool<MeetBattleLogic>::Clear();
    Pool::ClassObjPool<WildBattleLogic>::Clear();
    Pool::ClassObjPool<BossBattleLogic>::Clear();
    Pool::ClassObjPool<ArmyUnitControl>::Clear();
    Pool::ClassObjPool<LegionUnitControl>::Clear();
    Pool::ClassObjPool<WorldBossControl>::Clear();
    Pool::ClassObjPool<MonsterUnitControl>::Clear();
    Pool::ClassObjPool<ArmyUnitModel>::Clear();
    Pool::ClassObjPool<LegionUnitModel>::Clear();
    // Skill routines hold unit renders: they end before the render pools go.
    SkillMgr::StopRoutines();
    UnitRenderMgr::ClearRenderPools();
    // The soldiers come back from the released renders' formations first.
    SoldierObjectPool::Clear();
    Pool::ClassObjPool<SoldierUnitRender>::Clear();
    Pool::ClassObjPool<ArmyHeadHP>::Clear();
    Pool::ClassObjPool<CityHeadHP>::Clear();
    BattleFloatingTextMgr::Instance().Clear();
    SkillMgr::DisposePool();
    MBattleData::SkillParticleCount.clear();
    m_IsDoBattle = false;
    // The grounds' cull objects leave the streaming before they go (it keeps no dangling entry).
    for (const auto& [id, ground] : grounds.Coms())
        if (ground.thing->cullObject)
            SceneElementCtrl::Remove(ground.thing->cullObject.get(),
                                     static_cast<std::int32_t>(eElementCullType::World));
    // Dropping the entries lets go of the controller's hold on each SceneThing, which must come
    // after the streaming has lost its raw cull pointers.
    grounds.Clear();
}

void MapBattleController::SetUserInfo(std::int64_t roleId, std::int64_t legionIndex) {
    RW_PATCH(MapBattleController, SetUserInfo, roleId, legionIndex);
    MBattleData::roleId = roleId;
    MBattleData::mylegionIndex = legionIndex;
}

void MapBattleController::SetCrossUserInfo(std::int64_t kingdomIndex) {
    RW_PATCH(MapBattleController, SetCrossUserInfo, kingdomIndex);
    MBattleData::kingdomIndex = kingdomIndex;
}

// Creates the ground of a room that came into view. A repeated notice for a known room is ignored,
// so the first ground stays; nothing is registered when the position is invalid or the created
// element is not a BattleGround.
void MapBattleController::ReceiveFovGround(const FightingStartResponse& room) {
    RW_PATCH(MapBattleController, ReceiveFovGround, room);
    if (!m_IsDoBattle) return;
    Ground existing;
    if (grounds.TryGetValue(room.fightRoomId, existing)) return;
    // Only CityGround and Boss have a building of their own here. CampBoss, for instance, gets
    // 9502, although ReceiveJoInRoom gives it a CityBattleLogic: the two mappings are separate and
    // a new fight type has to be placed in both.
    const auto type = static_cast<eFightType>(room.fightType);
    const std::int32_t buildingId = type == eFightType::CityGround ? kCityGroundBuilding
                                    : type == eFightType::Boss     ? kBossGroundBuilding
                                                                   : kOtherGroundBuilding;
    // The grid's y axis runs against the room's: a room at (30, 12) lands on grid (30, -12). The
    // negation is done in double before the checked conversion, and a coordinate without a result
    // rejects the room.
    const auto gridX = map_battle::CheckedTruncate<std::int32_t>(room.pos.x);
    const auto gridY = map_battle::CheckedTruncate<std::int32_t>(-static_cast<double>(room.pos.y));
    if (!gridX || !gridY) {
        P::LogErrorFormat("战场位置无效 fightRoomId:{0} x:{1} y:{2}", room.fightRoomId, room.pos.x,
                          room.pos.y);
        return;
    }
    const engine::Vector2Int grid{*gridX, *gridY};
    auto thing =
        std::make_shared<SceneThing>(SceneThingsData::CreateElement(buildingId, grid, {0.0f, 0.0f, 0.0f}));
    // The raw pointer stays valid only as long as thing lives, which is why Ground stores the two
    // together.
    auto* ground = thing->entity ? dynamic_cast<BattleGround*>(thing->entity.get()) : nullptr;
    if (!ground) return;
    // The room data goes in before the ground is registered, so whoever finds it through the
    // registry sees it filled.
    if (BattleGroundData* data = ground->Data()) data->SetGround(room);
    grounds.Add(room.fightRoomId, Ground{thing, ground});
    if (thing->cullObject)
        SceneElementCtrl::Add(thing->cullObject.get(), static_cast<std::int32_t>(eElementCullType::World));
}

// Takes the ground out of the registry and the streaming but leaves the room's logic alone;
// DestroyBattle handles that one.
void MapBattleController::RemoveFovGround(std::int64_t fightRoomId) {
    RW_PATCH(MapBattleController, RemoveFovGround, fightRoomId);
    Ground entry;
    if (!grounds.TryGetValue(fightRoomId, entry) || !entry.thing->cullObject) return;
    // entry is a copy that shares ownership, so the SceneThing outlives its registry entry long
    // enough for its cull object to be taken out of the streaming.
    grounds.Remove(fightRoomId);
    SceneElementCtrl::Remove(entry.thing->cullObject.get(),
                             static_cast<std::int32_t>(eElementCullType::World));
}

// Creates or refreshes the logic of a room. The room must have a ground first; without one the
// message is dropped.
void MapBattleController::ReceiveJoInRoom(const FightRoomInfoResponse* room) {
    RW_PATCH(MapBattleController, ReceiveJoInRoom, room);
    Ground ground;
    if (!m_IsDoBattle || !room || !grounds.TryGetValue(room->fightRoomId, ground)) return;
    BattleLogic* logic = GetBattleLogic(room->fightRoomId);
    // A negative frame index means there is nothing to join: the ground goes, and so does an
    // existing logic unless it reports IsCanOver. Index 0 is an ordinary join.
    if (room->frameIndex < 0) {
        RemoveFovGround(room->fightRoomId);
        if (logic && !logic->IsCanOver()) DestroyBattle(room->fightRoomId, false);
        return;
    }
    if (logic) {
        logic->UpdateRoom(*room);
    } else {
        // The type comes from the ground, which got it from the FightingStartResponse, and not
        // from this message. It picks the pool, and a later join of the same room only updates the
        // logic already there.
        const eFightType type = ground.ground->fightTypeVal();
        switch (type) {
            case eFightType::CityGround:
            case eFightType::CampBoss:
            case eFightType::CampMonster:
                logic = Pool::ClassObjPool<CityBattleLogic>::Get();
                break;
            case eFightType::MeetType:
                logic = Pool::ClassObjPool<MeetBattleLogic>::Get();
                break;
            case eFightType::Boss:
                logic = Pool::ClassObjPool<BossBattleLogic>::Get();
                break;
            default:
                logic = Pool::ClassObjPool<WildBattleLogic>::Get();
                break;
        }
        // The logic is initialised before it is registered, so frame steps and lookups do not meet
        // a pooled object without its room.
        logic->InitJoInRoom(*room, type);
        battleLogics.Add(room->fightRoomId, logic);
    }
    // Runs for new and updated rooms alike, after registration, so code reached from here can find
    // the room through GetBattleLogic.
    logic->ShowGround();
}

// A joined room ends through its logic, and the ground is not touched here. A room that was only
// in view has no logic, so its ground is removed at once.
void MapBattleController::ReceiveFightingEnd(const FightingEndResponse& end) {
    RW_PATCH(MapBattleController, ReceiveFightingEnd, end);
    if (!m_IsDoBattle) return;
    if (BattleLogic* logic = GetBattleLogic(end.fightRoomId))
        logic->OnBattleOver(end);
    else
        RemoveFovGround(end.fightRoomId);
}

// State for a room without a logic is dropped; nothing is queued for a later join.
void MapBattleController::ReceiveStateSync(const StateSync& stateSync) {
    RW_PATCH(MapBattleController, ReceiveStateSync, stateSync);
    if (!m_IsDoBattle) return;
    if (BattleLogic* logic = GetBattleLogic(stateSync.fightRoomId))
        logic->logicNet().ReceiveStateSync(stateSync);
}

void MapBattleController::ReceiveSyncFrameIndex(const SyncFrameIndex& syncFrameIndex) {
    RW_PATCH(MapBattleController, ReceiveSyncFrameIndex, syncFrameIndex);
    if (!m_IsDoBattle) return;
    if (BattleLogic* logic = GetBattleLogic(syncFrameIndex.fightRoomId))
        logic->logicNet().ReceiveSyncFrameIndex(syncFrameIndex);
}

// The scripts are told first, while the room still exists. DestroyBattle then looks the id up
// again, so it does nothing if the request has already ended the room.
void MapBattleController::NotifyLeaveGround(std::int64_t fightRoomId) {
    RW_PATCH(MapBattleController, NotifyLeaveGround, fightRoomId);
    if (!GetBattleLogic(fightRoomId)) return;
    if (IMapBattleMgr* mgr = BattleMgr()) mgr->ReqLeaveRoom(fightRoomId);
    DestroyBattle(fightRoomId, false);
}

// Ends one room's logic; isOver is passed on to OnDestroyBattle. Unknown rooms are ignored, so a
// second call is harmless.
void MapBattleController::DestroyBattle(std::int64_t fightRoomId, bool isOver) {
    RW_PATCH(MapBattleController, DestroyBattle, fightRoomId, isOver);
    if (!m_IsDoBattle) return;
    BattleLogic* logic = GetBattleLogic(fightRoomId);
    if (!logic) return;
    // Unregistered first, so a nested DestroyBattle for the same id from OnDestroyBattle finds
    // nothing and cannot release the logic twice. Release comes last because OnDestroyBattle still
    // uses the object.
    battleLogics.Remove(logic->fightRoomId());
    logic->OnDestroyBattle(isOver);
    logic->Release();
}

BattleLogic* MapBattleController::GetBattleLogic(std::int64_t battleId) const {
    RW_PATCH(MapBattleController, GetBattleLogic, battleId);
    BattleLogic* logic = nullptr;
    // Also from inside this frame's walk: a room ended in it is gone, one joined in it is there.
    battleLogics.TryGetLatest(battleId, logic);
    return logic;
}

// The result is owned by the grounds registry: look it up again rather than keep it across
// RemoveFovGround or DoEndController.
BattleGround* MapBattleController::GetBattleGround(std::int64_t battleId) const {
    RW_PATCH(MapBattleController, GetBattleGround, battleId);
    Ground ground;
    return grounds.TryGetValue(battleId, ground) ? ground.ground : nullptr;
}

void MapBattleController::OverBattle(std::int32_t id) {
    RW_PATCH(MapBattleController, OverBattle, id);
}

void MapBattleController::AddLegionPlayer(const LegionPlayerVO& vo) {
    RW_PATCH(MapBattleController, AddLegionPlayer, vo);
    if (m_IsDoBattle) marchLogic->AddLegionPlayer(vo);
}

// Takes the troop id and negates it, as march controls are keyed by negative index: troop 42 is
// control -42. Callers pass the positive id.
void MapBattleController::RemoveLegionPlayer(std::int32_t id) {
    RW_PATCH(MapBattleController, RemoveLegionPlayer, id);
    if (m_IsDoBattle) marchLogic->RemoveLegionPlayer(-id);
}

UnitControlMgr* MapBattleController::MarchControlMgr() {
    RW_PATCH_STATIC(MapBattleController, MarchControlMgr);
    return s_live ? &s_live->marchLogic->ControlMgr() : nullptr;
}

UnitRenderMgr* MapBattleController::MarchRenderMgr() {
    RW_PATCH_STATIC(MapBattleController, MarchRenderMgr);
    return s_live ? &s_live->marchLogic->RenderMgr() : nullptr;
}

void MapBattleController::ShowLegionRender(LegionUnitControl& control) {
    RW_PATCH(MapBattleController, ShowLegionRender, control);
    if (m_IsDoBattle) marchLogic->RenderMgr().AddRender(control);
}

void MapBattleController::HideLegionRender(LegionUnitControl& control) {
    RW_PATCH(MapBattleController, HideLegionRender, control);
    if (m_IsDoBattle) marchLogic->RenderMgr().RemoveRender(control);
}

UnitControl* MapBattleController::TryGetMarchControl(std::int32_t index) {
    RW_PATCH_STATIC(MapBattleController, TryGetMarchControl, index);
    UnitControlMgr* march = MarchControlMgr();
    return march ? march->GetControlById(index) : nullptr;
}

// On failure control is null. Logics whose usingSeq is 0 are passed over, as they are in the frame
// steps.
bool MapBattleController::TryGetBattleControl(std::int32_t index, UnitControl*& control) {
    RW_PATCH_STATIC(MapBattleController, TryGetBattleControl, index, control);
    control = nullptr;
    if (!s_live) return false;
    for (const auto& [id, logic] : s_live->battleLogics.Coms())
        if (logic->usingSeq != 0 && (control = logic->ControlMgr().GetControlById(index))) return true;
    return false;
}

// Asks the marches' registry for the unit on behalf of a room; TryStillControl makes the same call
// on the room's registry, with null in place of the borrowing room.
bool MapBattleController::TryBorrowControl(BattleLogic& logic, std::int32_t index, UnitControl*& control) {
    RW_PATCH(MapBattleController, TryBorrowControl, logic, index, control);
    return marchLogic->ControlMgr().BorrowControl(&logic, index, control);
}

bool MapBattleController::TryStillControl(BattleLogic& logic, std::int32_t index, UnitControl*& control) {
    RW_PATCH(MapBattleController, TryStillControl, logic, index, control);
    return logic.ControlMgr().BorrowControl(nullptr, index, control);
}

// Looks a row up once per run and answers from the cache afterwards. Whatever the lookup returned
// is stored, a null included, so an id without a row is not searched for again until the next
// DoStartController.
const hero* MapBattleController::GetHeroCfg(std::int32_t Id) {
    RW_PATCH_STATIC(MapBattleController, GetHeroCfg, Id);
    auto& cfgs = HeroCfgs();
    if (const auto it = cfgs.find(Id); it != cfgs.end()) return it->second;
    const ::hero* row = DataManager::Instance().GetHeroById(Id, 0, false);
    cfgs.emplace(Id, row);
    return row;
}

// Records the camera's view and chooses the focused room: the shown ground nearest to the camera
// centre, at the two internal zoom levels only.
void MapBattleController::CheckInBattle(engine::Vector3 CameraCenterPos, engine::Vector3 leftPos,
                                        engine::Vector3 rightPos) {
    RW_PATCH(MapBattleController, CheckInBattle, CameraCenterPos, leftPos, rightPos);
    MBattleData::CameraCenterPos = CameraCenterPos;
    // The lower z edge is the upper one mirrored about the centre: with the centre at z 50 and
    // leftPos at z 80, the area spans z 20 to 80.
    MBattleData::CameraBoundArea = engine::Rect::MinMaxRect(
        leftPos.x, CameraCenterPos.z - (leftPos.z - CameraCenterPos.z), rightPos.x, leftPos.z);
    const MapCameraController* camera = MapCameraController::Instance();
    // Without a camera controller the zoom type stored in MBattleData decides.
    const std::int32_t zoom = camera ? camera->CurZoomType() : MBattleData::CurZoomType;
    if (zoom != MapConstant::Internal && zoom != MapConstant::InternalExtra) {
        HideFocusBattle();
        return;
    }
    std::int64_t closest = 0;
    float best = std::numeric_limits<float>::max();
    for (const auto& [id, ground] : grounds.Coms()) {
        if (!ground.ground->IsShow()) continue;
        const engine::Vector3 d = ground.ground->Pos() - CameraCenterPos;
        // Squared distance gives the same order without a root: an offset of (3, 0, 4) gives 25
        // and beats (5, 0, 1) with 26. On a tie the ground met first stays.
        const float sqr = d.x * d.x + d.y * d.y + d.z * d.z;
        if (sqr < best) {
            best = sqr;
            closest = id;
        }
    }
    // Only the nearest shown ground counts. If the player has not joined that room the focus is
    // hidden, even when a joined room lies a little farther away.
    BattleLogic* logic = closest > 0 ? GetBattleLogic(closest) : nullptr;
    if (logic)
        ChangedFocusBattle(*logic, closest);
    else
        HideFocusBattle();
}

// Called on every check but acts only when the id changes. Moving straight from one room to
// another sends just this notice, without a HideFocusBattle for the old room.
void MapBattleController::ChangedFocusBattle(BattleLogic& logic, std::int64_t fightRoomId) {
    if (fightRoomId == MBattleData::focusFightRoomId) return;
    MBattleData::focusFightRoomId = fightRoomId;
    // The shared panel info is refilled from the new room before its address goes to the scripts,
    // which would otherwise read the previous room's units.
    MBattleData::armyPanelInfo().FilterBattleLogic(logic);
    if (IMapBattleMgr* mgr = BattleMgr()) mgr->ChangedFocusBattle(fightRoomId, &MBattleData::armyPanelInfo());
}

// Does nothing without a focus, so CheckInBattle may call it repeatedly. The id is cleared after
// the notice, which needs it.
void MapBattleController::HideFocusBattle() {
    if (MBattleData::focusFightRoomId < 1) return;
    if (IMapBattleMgr* mgr = BattleMgr()) mgr->HideFocusBattle(MBattleData::focusFightRoomId);
    MBattleData::focusFightRoomId = 0;
}

// Refills the shared panel info and sends it without comparing ids, so a change inside the room
// already in focus gets through.
void MapBattleController::ChangedFocusPanel(BattleLogic& logic) {
    RW_PATCH(MapBattleController, ChangedFocusPanel, logic);
    MBattleData::armyPanelInfo().FilterBattleLogic(logic);
    if (IMapBattleMgr* mgr = BattleMgr())
        mgr->ChangedFocusPanel(logic.fightRoomId(), &MBattleData::armyPanelInfo());
}

void MapBattleController::NotifyShowGround(std::int64_t fightRoomId) {
    RW_PATCH(MapBattleController, NotifyShowGround, fightRoomId);
    if (IMapBattleMgr* mgr = BattleMgr()) mgr->NotifyShowGround(fightRoomId);
}

void MapBattleController::NotifyHideGround(std::int64_t fightRoomId) {
    RW_PATCH(MapBattleController, NotifyHideGround, fightRoomId);
    if (BattleLogic* logic = GetBattleLogic(fightRoomId)) logic->logicRender().NotifyHideGround();
}

// Decides about once a second whether unit models are shown, first by the marches near the camera
// centre, then by the focused room.
void MapBattleController::CheckShowUnitMax(float deltaTime) {
    RW_PATCH(MapBattleController, CheckShowUnitMax, deltaTime);
    checkModelTime += deltaTime;
    if (checkModelTime < 1.0f) return;
    // Subtracting keeps the remainder, so the pace does not drift: 0.7 plus a 0.5 step gives 1.2,
    // one check, and 0.2 carried over. After a 3.5 second frame the backlog is worked off at one
    // check per frame.
    checkModelTime -= 1.0f;
    const std::int32_t marchCount = marchLogic->ControlMgr().GetPositionCount(
        MBattleData::CameraCenterPos, static_cast<float>(MBattleData::ShowUnitAreaRadius));
    // The limits differ at the edge: with a maximum of 100, exactly 100 marches still pass, while
    // a focused room showing its war with 100 units turns the models off.
    if (marchCount > MBattleData::ShowUnitMaxCount) {
        MBattleData::IsShowUnitModel = false;
        return;
    }
    const BattleLogic* focus =
        MBattleData::focusFightRoomId > 0 ? GetBattleLogic(MBattleData::focusFightRoomId) : nullptr;
    MBattleData::IsShowUnitModel = !(focus && focus->logicRender().IsShowWar() &&
                                     focus->logicNet().UnitCount >= MBattleData::ShowUnitMaxCount);
}

// The marches step before the rooms, and the model limit is checked after both, so it works with
// this frame's units.
void MapBattleController::Update(float dt) {
    RW_PATCH(MapBattleController, Update, dt);
    if (!m_IsDoBattle) return;
    marchLogic->FrameUpdate(dt);
    // Walked with Foreach because a room's step can end or join rooms; GetBattleLogic already sees
    // such changes during the walk.
    battleLogics.Foreach([dt](std::int64_t, BattleLogic* logic) {
        if (logic->usingSeq != 0) logic->logicLockstep.UpdateLogic(dt);
    });
    CheckShowUnitMax(dt);
    BattleFloatingTextMgr::Instance().Update(dt);
}

void MapBattleController::LateUpdate(float dt) {
    RW_PATCH(MapBattleController, LateUpdate, dt);
    if (!m_IsDoBattle) return;
    battleLogics.Foreach([dt](std::int64_t, BattleLogic* logic) {
        if (logic->usingSeq != 0) logic->LateUpdate(dt);
    });
    marchLogic->LateUpdate(dt);
}

void MapBattleController::FixedUpdate(float dt) {
    RW_PATCH(MapBattleController, FixedUpdate, dt);
    BattleFloatingTextMgr::Instance().FixedUpdate();
}

void MapBattleController::OnDisconnection() {
    RW_PATCH(MapBattleController, OnDisconnection);
    // Not a walk: the scripts may call this from inside a room's step.
    for (const auto& [id, logic] : battleLogics.Coms())
        if (logic->usingSeq != 0) logic->OnDisconnection();
}

// Gathers what the scripts should ask the server about: rooms in the Battle state on every call,
// and marching legions once per interval. OnCheckFightRoom handles the answer.
void MapBattleController::TryCheckDisconnection(float intervalTimer) {
    RW_PATCH(MapBattleController, TryCheckDisconnection, intervalTimer);
    std::vector<std::int64_t> rooms;
    for (const auto& [id, logic] : battleLogics.Coms())
        if (logic->state == eBattleState::Battle) rooms.push_back(id);
    std::vector<std::int32_t> troops;
    if (MBattleData::IsCheckLegionPlayer) {
        const auto now = static_cast<float>(engine::Time::RealtimeSinceStartup());
        // Stamping checkHasTime spaces the questions per legion: with an interval of 5 and a stamp
        // of 100, it is skipped at 104, asked about at 105 and then stamped 105. The index is
        // negative here, so abs restores the troop id that is sent.
        for (const auto& [index, control] : marchLogic->ControlMgr().Controls().Coms())
            if (auto* legion = dynamic_cast<LegionUnitControl*>(control);
                legion && now - legion->checkHasTime >= intervalTimer) {
                troops.push_back(std::abs(index));
                legion->checkHasTime = now;
            }
    }
    if (rooms.empty() && troops.empty()) return;
    if (IMapBattleMgr* mgr = BattleMgr()) mgr->CheckFightRoomRequest(rooms, troops);
}

// Applies the answer: vanished rooms and troops are dropped, disconnected rooms rejoined and
// fighting troops moved to the reported position.
void MapBattleController::OnCheckFightRoom(const CheckFightRoomResponse& data) {
    RW_PATCH(MapBattleController, OnCheckFightRoom, data);
    // The rooms only with `exist`; the troops whatever the answer holds.
    if (data.exist) {
        if (data.notExist)
            for (const std::int64_t id : *data.notExist) {
                // Both calls are needed, since neither touches what the other removes: the ground
                // here, the logic in DestroyBattle.
                RemoveFovGround(id);
                DestroyBattle(id, false);
            }
        for (const std::int64_t id : *data.exist) {
            BattleLogic* logic = GetBattleLogic(id);
            // Only a disconnected room whose war is being shown is rejoined; other rooms still on
            // the list are left as they are.
            if (logic && logic->logicRender().IsShowWar() && logic->isDisconnection)
                if (IMapBattleMgr* mgr = BattleMgr()) mgr->ReconnectionJoinRoom(id);
        }
    }
    UnitControlMgr& march = marchLogic->ControlMgr();
    // Troop ids arrive positive and are negated to reach the march controls. Removal comes first,
    // so a troop named in both lists is no longer found below, where the cast of a null control
    // skips it.
    if (data.notExistTroopsId)
        for (const std::int32_t id : *data.notExistTroopsId)
            march.RemoveControl(-id);
    if (data.fightTroops)
        for (const CheckFightTroops& troop : *data.fightTroops)
            if (auto* legion = dynamic_cast<LegionUnitControl*>(march.GetControlById(-troop.troopsId))) {
                if (LegionUnitModel* model = legion->LegionModel()) model->position = troop.position;
                legion->SetStatus(2, true);
            }
}

void MapBattleController::OnApplicationDisable() {
    RW_PATCH(MapBattleController, OnApplicationDisable);
    battleDisableTimer = engine::Time::RealtimeSinceStartup();
}

// Has the scripts show boss rooms again after more than 10 seconds in the background: leaving at
// 100 and returning at 110 does nothing, returning at 111 goes on.
void MapBattleController::OnApplicationEnable() {
    RW_PATCH(MapBattleController, OnApplicationEnable);
    if (engine::Time::RealtimeSinceStartup() - battleDisableTimer <= 10.0) return;
    // The ids are collected before any notice goes out, because the scripts may add or remove
    // rooms in response, which must not happen during the walk over battleLogics.
    std::vector<std::int64_t> reenter;
    for (const auto& [id, logic] : battleLogics.Coms())
        if (logic->logicRender().IsShowWar() && logic->fightType == eFightType::Boss &&
            logic->IsResetBattle())
            reenter.push_back(id);
    for (const std::int64_t id : reenter) {
        P::LogErrorFormat("后台切换到前台尝试重新进入BOSS房间：{0}", id);
        NotifyShowGround(id);
    }
}
