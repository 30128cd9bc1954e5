/*
 * Starts the battle controller on a handful of in-memory building rows and hands it a script
 * manager that turns what it is told into text lines. A test opens a room with Join, moves it on
 * with Step or with the player's frames, and then reads the controller's rooms and the recorded
 * lines. The config rows, the battle data and the hooks on BattleLogic are process-wide, so the
 * constructor sets them up before the controller starts and the destructor puts them back after it
 * has ended.
 */
#pragma once
// Rooms without a map: the controller started, a recording script manager, the ground rows
// (9501, 9502, 9505 and a city 7001), battle grounds whose shown state a test sets, 50 ms frames,
// and a fixed-step player (1/16 s a frame) for the timers.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "assets/class_obj_pool.h"
#include "config/data_manager.h"
#include "config/generated/records/buildings.h"
#include "config/generated/records/map_skill.h"
#include "foundation/mono/timer_manager.h"
#include "foundation/mono/vexa_timer_mgr.h"
#include "platform/core/player.h"
#include "worldmap/battle/battle_ground.h"
#include "worldmap/battle/map_battle_config.h"
#include "worldmap/battle/map_battle_controller.h"
#include "worldmap/battle/worldmap_battle.h"
#include "worldmap/elements/scene_element_factory.h"

namespace room_test {

// Every call of the script manager as one line.
class RecordingMgr : public IMapBattleMgr {
public:
    void StartBattleMgr() override { Note("StartBattleMgr"); }
    void ExitBattleMgr() override { Note("ExitBattleMgr"); }
    void ReconnectionJoinRoom(std::int64_t id) override {
        Note("ReconnectionJoinRoom " + std::to_string(id));
    }
    void NotifyShowGround(std::int64_t id) override { Note("NotifyShowGround " + std::to_string(id)); }
    void ReqLeaveRoom(std::int64_t id) override { Note("ReqLeaveRoom " + std::to_string(id)); }
    void ReqSyncFrameIndex(std::int64_t id) override { Note("ReqSyncFrameIndex " + std::to_string(id)); }
    // The bar parts rooms from troops and is written even when both lists are empty. Rooms 5, 6
    // and 7 without troops give "CheckFightRoomRequest 5 6 7 |", and no rooms at all give
    // "CheckFightRoomRequest |".
    void CheckFightRoomRequest(const std::vector<std::int64_t>& list,
                               const std::vector<std::int32_t>& troops) override {
        std::string line = "CheckFightRoomRequest";
        for (auto id : list)
            line += " " + std::to_string(id);
        line += " |";
        for (auto id : troops)
            line += " " + std::to_string(id);
        Note(line);
    }
    void AddCheckFightRoomRequest(std::int64_t room, std::int64_t troops) override {
        Note("AddCheckFightRoomRequest " + std::to_string(room) + " " + std::to_string(troops));
    }
    // Keeps time, room, type, the first argument and the text; the unnamed parameters are left out
    // of the line. A won city in room 5 reads "SendBattleStepLog 0 5 2 1 攻打成功".
    void SendBattleStepLog(std::int32_t time, std::int64_t room, std::int32_t type, std::int32_t,
                           std::int32_t, std::int32_t arg1, std::int32_t, const std::string& arg_str,
                           std::int32_t, std::int32_t) override {
        Note("SendBattleStepLog " + std::to_string(time) + " " + std::to_string(room) + " " +
             std::to_string(type) + " " + std::to_string(arg1) + " " + arg_str);
    }
    void ChangedFocusBattle(std::int64_t id, ArmyBattlePanelInfo* info) override {
        // A null panel only adds a suffix, so a count by name and id matches the call with or
        // without a panel.
        Note("ChangedFocusBattle " + std::to_string(id) + (info ? "" : " without panel"));
    }
    void ChangedFocusPanel(std::int64_t id, ArmyBattlePanelInfo* info) override {
        Note("ChangedFocusPanel " + std::to_string(id) + (info ? "" : " without panel"));
    }
    void HideFocusBattle(std::int64_t id) override { Note("HideFocusBattle " + std::to_string(id)); }
    void SetBossCurHpVal(std::int32_t slot, std::int64_t hp, std::int64_t maxHp) override {
        Note("SetBossCurHpVal " + std::to_string(slot) + " " + std::to_string(hp) + " " +
             std::to_string(maxHp));
    }

    // Counts lines that begin with the prefix: rfind from position 0 can match only at the start.
    // The id is not closed off, so "ReqLeaveRoom 5" would also count a line for room 50; add a
    // trailing space or pick ids that are not prefixes of each other.
    std::size_t Count(const std::string& prefix) const {
        std::size_t n = 0;
        for (const auto& c : calls)
            n += c.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
    std::vector<std::string> calls;

private:
    void Note(std::string line) { calls.push_back(std::move(line)); }
};

// A battle ground whose shown state the test sets.
class TestGround : public BattleGround {
public:
    using BattleGround::BattleGround;
    void SetShown(bool shown) { SetShowState(shown, false); }
};

// One index feeds several ids: Army(1) has index 1, role 1 and a formation entry that starts with
// 101. It begins at full health, 1000 of 1000.
inline AddObjectResponse Army(std::int32_t index, float x = 0.0f, float y = 0.0f) {
    AddObjectResponse o;
    o.index = index;
    o.position = {x, y};
    o.formationInfo = {FormationInfo{100 + index, "", 1, 10, 1000}};
    o.initHp = 1000;
    o.maxHp = 1000;
    o.speed = 1.0f;
    o.roleId = index;
    return o;
}

// Only a SpeedChange message gets its payload here. For another type the caller must fill in the
// matching part before sending it.
inline StateSync Sync(std::int64_t room, std::int32_t frame, SyncType type = SyncType::SpeedChange) {
    StateSync s;
    s.fightRoomId = room;
    s.frameIndex = frame;
    s.syncType = type;
    if (type == SyncType::SpeedChange) s.speedChange = SpeedChangeResponse{1, 2.0f};
    return s;
}

class RoomFixture : public ::testing::Test {
protected:
    RoomFixture() {
        WorldmapBattle::Startup();
        // Registered after Startup under the name "BattleGround", so that the grounds the
        // controller makes are TestGrounds and the cast in Join finds them.
        GameMap::Things::SceneElementFactory::RegisterClass<TestGround>("BattleGround");
        // A new recorder for each test, so the counts start at zero.
        mgr = std::make_shared<RecordingMgr>();
        MapBattleController::SetBattleMgr(mgr);
        MapBattleConfig::SetFrameTime(50);
        MBattleData::ResetDefaults();
        auto rows = std::make_shared<DataIndex::RowList<::buildings>>();
        // The three values are the row's id, type and subtype. The room rows share type 8 and
        // differ in subtype.
        auto add = [&](std::int32_t id, std::int32_t type, std::int32_t sub) {
            auto b = std::make_unique<::buildings>();
            b->Id = id;
            b->type = type;
            b->subtype = sub;
            rows->push_back(std::move(b));
        };
        add(9501, 8, 1);
        add(9502, 8, 2);
        add(9505, 8, 3);
        add(7001, 1, 1);  // a city
        add(7002, 2, 1);  // a village
        DataManager::Instance().buildingsData = rows;
        TimerManager::GetInstance()->Init();
        Controller().DoStartController();
    }
    ~RoomFixture() override {
        Controller().DoEndController();
        MapBattleController::Instance().Destroy();
        DataManager::Instance().buildingsData = nullptr;
        BattleLogic::IsDelayOver = false;
        // Tests install lambdas here that capture their own locals by reference. Left in place,
        // such a hook would be called in a later test, when those locals no longer exist.
        BattleLogic::OnRoomEnded = nullptr;
        BattleLogic::AddWorldEffect = nullptr;
        BattleNetWar::IsNeedQuickenPlay = true;
        MBattleData::ResetDefaults();
        WorldmapBattle::Reset();
    }

    static MapBattleController& Controller() { return MapBattleController::Instance(); }

    // A ground for the room at (x, y) of that fight type, shown, and the player joined at `frame`.
    BattleLogic* Join(std::int64_t room, std::int32_t fightType = 3, std::int32_t frame = 0,
                      std::vector<AddObjectResponse> objects = {Army(1), Army(2)}) {
        FightingStartResponse start;
        start.fightRoomId = room;
        // The place is derived from the id, so rooms do not share one: room 5 stands at (5, -5)
        // and room 6 at (6, -6).
        start.pos = {static_cast<float>(room), -static_cast<float>(room)};
        start.fightType = fightType;
        // The ground has to come first, since a join for a room without a ground makes no room.
        Controller().ReceiveFovGround(start);
        if (auto* ground = dynamic_cast<TestGround*>(Controller().GetBattleGround(room)))
            ground->SetShown(true);
        FightRoomInfoResponse info;
        info.fightRoomId = room;
        info.pos = start.pos;
        info.frameIndex = frame;
        info.objects = std::move(objects);
        Controller().ReceiveJoInRoom(&info);
        // Null when the controller took no room, for example after DoEndController, so a test that
        // goes on to use the result should check it.
        return Controller().GetBattleLogic(room);
    }

    // One frame of the world map's registry with dt seconds.
    void Step(float dt = 0.05f) {
        // The default of 0.05 s is one 50 ms battle frame as set in the constructor. Update runs
        // before LateUpdate.
        Controller().Update(dt);
        Controller().LateUpdate(dt);
    }

    std::shared_ptr<RecordingMgr> mgr;
    // As a member it is built before the constructor's body runs and destroyed after the
    // destructor's body, so it spans the controller's whole life.
    engine::Player player{[] {
        engine::Player::Settings s;
        s.mode = engine::Player::Mode::FixedDelta;
        s.fixedDeltaTime = 0.0625;  // exact in binary: 160 frames are 10 s to the bit
        return s;
    }()};
};

}  // namespace room_test
