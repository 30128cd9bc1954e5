// The controller's rooms: class and ground by fight type, joins and rejoins, the server's end,
// the room's own end and its result, the city effect, focus, the background check and the
// disconnection check.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "config/generated/records/map_effect.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/debug_log.h"
#include "worldmap/battle/legion_unit_control.h"
#include "worldmap/battle/tests/room_fixture.h"
#include "worldmap/core/map/map_effect_mgr.h"
#include "worldmap/core/world_map_links.h"

namespace {

using room_test::Army;
using room_test::Sync;

class RoomsTest : public room_test::RoomFixture {};

TEST_F(RoomsTest, FightTypeChoosesTheRoomClassAndTheGroundRow) {
    struct Case {
        std::int32_t type;
        std::int32_t row;
        // A plain function pointer is enough because the four lambdas below capture nothing.
        bool (*isClass)(BattleLogic*);
    };
    const auto city = [](BattleLogic* l) { return dynamic_cast<CityBattleLogic*>(l) != nullptr; };
    const auto wild = [](BattleLogic* l) { return dynamic_cast<WildBattleLogic*>(l) != nullptr; };
    const auto meet = [](BattleLogic* l) { return dynamic_cast<MeetBattleLogic*>(l) != nullptr; };
    const auto boss = [](BattleLogic* l) { return dynamic_cast<BossBattleLogic*>(l) != nullptr; };
    std::int64_t room = 100;
    // Class and row are chosen separately: types 6 and 7 share the city class with type 2 but
    // stand on row 9502, and only type 2 gets 9501. Type 4 shares its row with the wild types 3
    // and 9 but has a class of its own.
    for (const Case c : {Case{2, 9501, city}, Case{3, 9502, wild}, Case{4, 9502, meet}, Case{5, 9505, boss},
                         Case{6, 9502, city}, Case{7, 9502, city}, Case{9, 9502, wild}}) {
        SCOPED_TRACE(c.type);
        // Each case takes the next id, 101 to 107, so the earlier rooms stay open beside it and no
        // case is taken for a rejoin.
        BattleLogic* logic = Join(++room, c.type);
        ASSERT_NE(logic, nullptr);
        EXPECT_TRUE(c.isClass(logic));
        BattleGround* ground = Controller().GetBattleGround(room);
        ASSERT_NE(ground, nullptr);
        EXPECT_EQ(ground->Data()->Config()->Id, c.row);
        EXPECT_EQ(static_cast<std::int32_t>(logic->fightType), c.type);
        EXPECT_TRUE(logic->logicRender().IsShowWar());
    }
}

// A ground whose position names no cell (from the scripts' floats) is refused, not made at a wrapped one.
TEST_F(RoomsTest, AGroundAtAPositionBeyondTheGridIsRefused) {
    const float inf = std::numeric_limits<float>::infinity();
    std::int64_t room = 300;
    // One bad coordinate is enough, on either axis. 3e9 lies above the largest 32-bit integer,
    // 2147483647, while -2147483648 would still fit in one and is refused all the same.
    for (const Position2D pos : {Position2D{std::nanf(""), 1}, Position2D{1, inf}, Position2D{-inf, 1},
                                 Position2D{3e9f, 1}, Position2D{1, -2147483648.0f}}) {
        // The increment inside the trace also picks the room, so the first position is sent for
        // room 301 and the id in the expected message tells the cases apart.
        SCOPED_TRACE(++room);
        engine::LogCapture log;
        FightingStartResponse start;
        start.fightRoomId = room;
        start.pos = pos;
        Controller().ReceiveFovGround(start);
        EXPECT_EQ(Controller().GetBattleGround(room), nullptr);
        EXPECT_TRUE(log.Contains("战场位置无效 fightRoomId:" + std::to_string(room)));
    }
}

// A join needs the ground first. Once the room exists, a second join for the same id keeps the
// object and takes over the new frame index, so pointers to the room stay good across a
// reconnection.
TEST_F(RoomsTest, NoGroundNoJoinAndARejoinUpdatesTheSameRoom) {
    FightRoomInfoResponse info;
    info.fightRoomId = 5;
    Controller().ReceiveJoInRoom(&info);
    EXPECT_EQ(Controller().GetBattleLogic(5), nullptr);
    BattleLogic* room = Join(5);
    // Marks the room as disconnected, so that the rejoin below has a flag to clear.
    room->OnDisconnection();
    info.frameIndex = 40;
    info.objects = {Army(1)};
    Controller().ReceiveJoInRoom(&info);
    EXPECT_EQ(Controller().GetBattleLogic(5), room);
    EXPECT_EQ(Controller().LogicCount(), 1u);
    EXPECT_FALSE(room->isDisconnection);
    EXPECT_EQ(room->logicNet().frameIndex, 40);
}

// What the world map holds of the controller joins rooms and hands them their state changes.
TEST_F(RoomsTest, TheMapsControllerContractJoinsAndFeedsRooms) {
    IMapBattleToLuaController* ctrl = WorldMapLinks::Battle().BattleCtrl();
    // The map holds the controller itself behind the interface, so what goes in through one is
    // visible through the other.
    ASSERT_EQ(ctrl, &Controller());
    Join(5);
    FightRoomInfoResponse info;
    info.fightRoomId = 5;
    info.frameIndex = 30;
    info.objects = {Army(1)};
    ctrl->ReceiveJoInRoom(&info);
    BattleLogic* room = Controller().GetBattleLogic(5);
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->logicNet().frameIndex, 30);
    // Frame 40 lies ahead of the room's frame 30, so the change waits as a pending frame.
    ctrl->ReceiveStateSync(Sync(5, 40));
    EXPECT_EQ(room->logicNet().PendingFrameCount(), 1u);
}

TEST_F(RoomsTest, EndedOnTheServerKeepsARoomThatMayRunOut) {
    BattleLogic* running = Join(5);
    BattleLogic* over = Join(6);
    // Only room 6 gets an end, at the frame its sync has already reached, so it may run out by
    // itself. Room 5 is still fighting.
    Controller().ReceiveStateSync(Sync(6, 100));
    FightingEndResponse end;
    end.fightRoomId = 6;
    end.frameIndex = 100;
    Controller().ReceiveFightingEnd(end);
    ASSERT_TRUE(over->IsCanOver());
    for (const std::int64_t id : {5, 6}) {
        FightRoomInfoResponse info;
        info.fightRoomId = id;
        // A join answer with frame -1 reports a fight that is over on the server. Room 5 has no
        // end to play and is removed at once, while room 6 stays to finish its own; both lose
        // their ground.
        info.frameIndex = -1;
        Controller().ReceiveJoInRoom(&info);
    }
    EXPECT_EQ(Controller().GetBattleLogic(5), nullptr);
    EXPECT_EQ(Controller().GetBattleLogic(6), over);
    EXPECT_EQ(Controller().GetBattleGround(5), nullptr);
    EXPECT_EQ(Controller().GetBattleGround(6), nullptr);
    (void)running;
}

TEST_F(RoomsTest, OverAtFrameFIsGoneInTheTickThatReachesFPlusTwo) {
    MBattleData::roleId = 10;
    BattleLogic* room = Join(5);
    Controller().ReceiveStateSync(Sync(5, 60));  // frame index 50
    FightingEndResponse end;
    end.fightRoomId = 5;
    end.frameIndex = 60;
    Controller().ReceiveFightingEnd(end);
    // With the room at frame 50 the wait is set to 51. The first FrameUpdate brings it to 51,
    // which is not yet past the wait, and the second brings it to 52 and ends it.
    EXPECT_EQ(room->waitframeIndex, 51);
    std::vector<std::int32_t> ended;
    // The hook is called with the room still readable, so the test can note the frame at which it
    // ended. After that the pointer must not be used as room 5.
    BattleLogic::OnRoomEnded = [&ended](const BattleLogic& l) { ended.push_back(l.logicNet().frameIndex); };
    room->FrameUpdate();
    EXPECT_EQ(Controller().GetBattleLogic(5), room);
    room->FrameUpdate();
    EXPECT_EQ(ended, std::vector<std::int32_t>{52});
    EXPECT_EQ(Controller().GetBattleLogic(5), nullptr);
    EXPECT_EQ(Controller().GetBattleGround(5), nullptr);
    // Once its last room has ended the controller asks the scripts about an empty list, which is
    // the bare bar.
    EXPECT_EQ(mgr->Count("CheckFightRoomRequest |"), 1u);
    EXPECT_EQ(mgr->Count("SendBattleStepLog 0 5 2 0 "), 1u);  // shown: the over effect at once
}

// Guarding is decided by the old owner's legion and comes out as a win if the new owner's legion
// is the player's too. Otherwise the winner's role id decides. Text is made only when the item is
// a city.
TEST_F(RoomsTest, ResultTextsOfTheEnd) {
    MBattleData::roleId = 10;
    MBattleData::mylegionIndex = 3;
    struct Case {
        const char* what;
        FightingEndResponse end;
        bool victory, guardian, city;
        std::string text;
    };
    FightingEndResponse base;
    base.itemId = 7001;
    // Takes a copy of the base for each case, so a change made for one cannot leak into the next.
    // The base names city 7001, and the cases that need another place override it.
    auto with = [&base](auto change) {
        FightingEndResponse e = base;
        change(e);
        return e;
    };
    const std::vector<Case> cases = {
        {"guarded", with([](auto& e) {
             // The player's legion is 3. Old owner 3 makes this a defence, and new owner 3 means
             // the city was held.
             e.legionIndexOld = 3;
             e.legionIndex = 3;
             e.nicknameUser = "城主";
         }),
         true, true, true, "城主守护成功"},
        {"guard lost", with([](auto& e) {
             e.legionIndexOld = 3;
             // The city was legion 3's and is now legion 8's, so the defence counts as lost.
             e.legionIndex = 8;
             e.nicknameUser = "城主";
         }),
         false, true, true, "城主守护失败"},
        {"taken", with([](auto& e) {
             e.winRoleId = 10;
             // The name has eight characters. Six are kept and two dots added, while the two
             // characters of "城主" above stay whole.
             e.nicknameWin = "我们的长长名字啊";
         }),
         true, false, true, "我们的长长名..攻打成功"},
        {"attack lost", with([](auto& e) {
             // The old legion is not the player's and neither is the winner, so this is a lost
             // attack, whose text leaves out the winner's name.
             e.legionIndex = 0;
             e.nicknameWin = "X";
         }),
         false, false, true, "攻打失败"},
        {"not a city", with([](auto& e) {
             // Row 7002 has type 2, not 1. The win still counts, but there is no text without a
             // city.
             e.itemId = 7002;
             e.winRoleId = 10;
         }),
         true, false, false, ""},
        {"no place", with([](auto& e) { e.itemId = 0; }), false, false, false, ""},
    };
    std::int64_t room = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BattleLogic* logic = Join(++room, 2);
        FightingEndResponse end = c.end;
        end.fightRoomId = room;
        Controller().ReceiveFightingEnd(end);
        EXPECT_EQ(logic->IsVictory, c.victory);
        EXPECT_EQ(logic->IsGuardian, c.guardian);
        EXPECT_EQ(logic->IsCity, c.city);
        EXPECT_EQ(logic->winDest, c.text);
    }
}

// The player is role 10. Room 5 is won by 10 and room 6 by 99, so only room 5 shows the city
// effect and delays its over effect; room 6 reports its loss at once.
TEST_F(RoomsTest, ATakenCityShowsItsEffectAndTheOverEffectHalfASecondLater) {
    MBattleData::roleId = 10;
    std::vector<std::int32_t> effects;
    BattleLogic::AddWorldEffect = [&effects](std::int32_t id, engine::Vector3, std::int32_t layer) {
        // Packs id and layer into one number: effect 10018 on layer 30 becomes 10018 * 100 + 30 =
        // 1001830.
        effects.push_back(id * 100 + layer);
    };
    BattleLogic* taken = Join(5, 2);
    BattleLogic* lost = Join(6, 2);
    for (const auto& [id, winner] : {std::pair{5, 10}, std::pair{6, 99}}) {
        FightingEndResponse end;
        end.fightRoomId = id;
        end.itemId = 7001;
        end.winRoleId = winner;
        Controller().ReceiveFightingEnd(end);
    }
    taken->FrameUpdate();
    lost->FrameUpdate();
    Controller().ReceiveStateSync(Sync(5, 1));
    Controller().ReceiveStateSync(Sync(6, 1));
    taken->FrameUpdate();
    lost->FrameUpdate();
    // Both rooms are gone by now, so the end of room 5 still to come must not depend on the room
    // being alive.
    EXPECT_EQ(Controller().LogicCount(), 0u);
    EXPECT_EQ(effects, std::vector<std::int32_t>{1001830});
    EXPECT_EQ(mgr->Count("SendBattleStepLog 0 6 2 0 攻打失败"), 1u);
    EXPECT_EQ(mgr->Count("SendBattleStepLog 0 5 2"), 0u);
    const float start = engine::Time::GetTime();
    // Stops after 2 s of game time, so a report that never comes fails the test instead of hanging
    // it.
    while (mgr->Count("SendBattleStepLog 0 5 2") == 0 && engine::Time::GetTime() - start < 2.0f)
        player.RunFrame();
    EXPECT_EQ(mgr->Count("SendBattleStepLog 0 5 2 1 攻打成功"), 1u);
    // The wait can be noticed only at a frame's end, up to one frame of 0.0625 s late, hence a
    // tolerance just above that.
    EXPECT_NEAR(engine::Time::GetTime() - start, 0.5f, 0.07f);
}

// Through the map's own effects (start-up installs them): the taken city's effect lives on layer 30
// at the ground.
TEST_F(RoomsTest, ATakenCityPlaysTheMapsEffectAtItsGround) {
    auto effects = std::make_shared<DataIndex::RowList<::map_effect>>();
    auto row = std::make_unique<::map_effect>();
    row->Id = MapBattleConfig::GameOver_CityEffectId;
    row->Url = "Assets/Art/Effect/taken.prefab";
    effects->push_back(std::move(row));
    DataManager::Instance().map_Effects = effects;
    MBattleData::roleId = 10;
    BattleLogic* taken = Join(5, 2);
    // Copied now, because the room has ended and left the controller by the time the effect is
    // compared.
    const engine::Vector3 at = taken->WarPosition();
    FightingEndResponse end;
    end.fightRoomId = 5;
    end.itemId = 7001;
    end.winRoleId = 10;
    Controller().ReceiveFightingEnd(end);
    taken->FrameUpdate();
    Controller().ReceiveStateSync(Sync(5, 1));
    taken->FrameUpdate();
    ASSERT_EQ(Controller().LogicCount(), 0u);
    std::vector<std::shared_ptr<MapEffect>>& shown = MapEffectMgr::Instance().ShowingEffects;
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->EffectID, 10018);
    EXPECT_EQ(shown[0]->curLayer, 30);
    EXPECT_TRUE(shown[0]->IsPlaying);
    EXPECT_EQ(shown[0]->Position, at);
    // The fixture clears neither the effect manager nor these rows. Both outlive the test, so it
    // has to empty them itself.
    MapEffectMgr::Instance().Reset();
    DataManager::Instance().map_Effects = nullptr;
}

// A city room whose slot holds no main city keeps its bar a unit above the room's place.
TEST_F(RoomsTest, ACityRoomWithoutItsCityHasItsBarAboveTheRoom) {
    BattleLogic* room = Join(8, 2);
    // Makes sure the city render is the one under test, so the bar's height below is its fallback
    // and not another render's rule.
    ASSERT_NE(dynamic_cast<CityRenderWar*>(&room->logicRender()), nullptr);
    EXPECT_EQ(room->WarHpPosition(), (room->WarPosition() + engine::Vector3{0.0f, 1.0f, 0.0f}));
    room->logicRender().LateUpdate(0.05f);  // no wall to follow: it stays
    EXPECT_EQ(room->WarHpPosition(), (room->WarPosition() + engine::Vector3{0.0f, 1.0f, 0.0f}));
}

// The same check is made twice at each zoom: the second pass finds the focus unchanged, or already
// gone, and must tell the scripts nothing. Rooms 5 and 6 stand one unit apart on each axis, and
// the one at the centre wins.
TEST_F(RoomsTest, FocusIsToldOnceAndHiddenOnceOutsideTheClosestZooms) {
    Join(5);
    Join(6);
    MBattleData::CurZoomType = MapConstant::Internal;
    const engine::Vector3 centre = Controller().GetBattleGround(6)->Pos();
    for (int i = 0; i < 2; ++i)
        Controller().CheckInBattle(centre, centre + engine::Vector3{-10, 0, 10},
                                   centre + engine::Vector3{10, 0, 10});
    EXPECT_EQ(mgr->Count("ChangedFocusBattle 6"), 1u);
    EXPECT_EQ(MBattleData::focusFightRoomId, 6);
    // Both corners have z +10, yet a point at z -9 counts as inside, so the area also reaches to
    // the other side of the centre.
    EXPECT_TRUE(MBattleData::IsInCameraArea(centre + engine::Vector3{5, 0, -9}));
    MBattleData::CurZoomType = MapConstant::Territory;
    for (int i = 0; i < 2; ++i)
        Controller().CheckInBattle(centre, centre, centre);
    // Leaving the close zoom hides the focused room and sets the focus id to 0, which is why the
    // second pass has nothing left to hide.
    EXPECT_EQ(mgr->Count("HideFocusBattle 6"), 1u);
    EXPECT_EQ(MBattleData::focusFightRoomId, 0);
}

// Both rooms are equally far out of sync and both are shown, so only the fight type separates
// them: the boss room is entered again, the wild one is not.
TEST_F(RoomsTest, BackFromTheBackgroundReentersOnlyShownBossRoomsThatLostSync) {
    BattleLogic* boss = Join(5, 5);
    BattleLogic* wild = Join(6, 3);
    for (BattleLogic* l : {boss, wild}) {
        l->logicNet().frameRecIndex = 10;
        l->logicNet().frameIndex = 500;  // far past the allowance
    }
    Controller().OnApplicationDisable();
    // 160 frames of 0.0625 s are exactly 10 s, and that is not enough: the time away must be
    // longer than 10 s. The second round, at 10.125 s, is.
    for (int i = 0; i < 160; ++i)
        player.RunFrame();  // 10 s
    Controller().OnApplicationEnable();
    EXPECT_EQ(mgr->Count("NotifyShowGround"), 0u);
    Controller().OnApplicationDisable();
    for (int i = 0; i < 162; ++i)
        player.RunFrame();  // 10.125 s
    engine::LogCapture log;
    Controller().OnApplicationEnable();
    EXPECT_EQ(mgr->calls.back(), "NotifyShowGround 5");
    EXPECT_EQ(mgr->Count("NotifyShowGround"), 1u);
    EXPECT_TRUE(log.Contains("后台切换到前台尝试重新进入BOSS房间：5"));
}

TEST_F(RoomsTest, DisconnectionCheckAsksForRunningRoomsAndRejoinsTheLostOnes) {
    // With no rooms there is nothing to ask about, so no request goes out.
    Controller().TryCheckDisconnection(5.0f);
    EXPECT_EQ(mgr->Count("CheckFightRoomRequest"), 0u);
    Join(5);
    Join(6);
    Join(7);
    Controller().OnDisconnection();
    Controller().TryCheckDisconnection(5.0f);
    EXPECT_EQ(mgr->calls.back(), "CheckFightRoomRequest 5 6 7 |");
    CheckFightRoomResponse answer;
    // Rooms in the first list live on and are joined again if their ground is shown; room 7 in the
    // second is destroyed.
    answer.exist = std::vector<std::int64_t>{5, 6};
    answer.notExist = std::vector<std::int64_t>{7};
    // Hidden before the answer arrives, so room 6 is known to the server but not rejoined.
    Controller().GetBattleLogic(6)->logicRender().NotifyHideGround();
    Controller().OnCheckFightRoom(answer);
    EXPECT_EQ(Controller().GetBattleLogic(7), nullptr);
    EXPECT_EQ(mgr->Count("ReconnectionJoinRoom 5"), 1u);
    EXPECT_EQ(mgr->Count("ReconnectionJoinRoom"), 1u);  // 6 is not shown
    // Without `exist` the rooms stay, but gone troops still end and fighting ones still fight.
    LegionPlayerVO march;
    // The march control is looked up under the negated troops id: 31 is found as -31 and 32 as
    // -32.
    march.troopsId = 31;
    march.userId = 9;
    march.speed = 1.0f;
    march.formationInfo = {FormationInfo{1, "", 2, 10, 400}};
    Controller().AddLegionPlayer(march);
    march.troopsId = 32;
    Controller().AddLegionPlayer(march);
    ASSERT_NE(Controller().March().ControlMgr().GetControlById(-31), nullptr);
    CheckFightRoomResponse partial;
    // Room 5 is named as gone, but the answer carries no list of existing rooms, so the room lists
    // are not acted on. The troop lists are handled independently of that.
    partial.notExist = std::vector<std::int64_t>{5};
    partial.notExistTroopsId = std::vector<std::int32_t>{31};
    // Troops 32 are still fighting at (7, 8), so their control stays and its model is put there,
    // which the x of 7 below confirms.
    partial.fightTroops = std::vector<CheckFightTroops>{CheckFightTroops{32, Position2D{7, 8}}};
    Controller().OnCheckFightRoom(partial);
    EXPECT_NE(Controller().GetBattleLogic(5), nullptr);
    EXPECT_EQ(Controller().March().ControlMgr().GetControlById(-31), nullptr);
    auto* fighting = dynamic_cast<LegionUnitControl*>(Controller().March().ControlMgr().GetControlById(-32));
    ASSERT_NE(fighting, nullptr);
    EXPECT_FLOAT_EQ(fighting->LegionModel()->position.x, 7.0f);
}

// The fixture has already started the controller, so the test stops it first. While it is stopped,
// joins give null and a state change for an unknown room is ignored; a new start makes joins work
// again.
TEST_F(RoomsTest, NothingRunsBeforeTheStartOrAfterTheEnd) {
    BattleLogic* room = Join(5);
    ASSERT_NE(room, nullptr);
    Controller().DoEndController();
    EXPECT_EQ(Controller().LogicCount(), 0u);
    EXPECT_EQ(Controller().GroundCount(), 0u);
    EXPECT_EQ(Join(6), nullptr);
    Controller().ReceiveStateSync(Sync(6, 1));
    Controller().DoStartController();
    EXPECT_NE(Join(6), nullptr);
}

TEST_F(RoomsTest, ALeftRoomTellsTheScriptsAndGoes) {
    Join(5);
    Controller().NotifyLeaveGround(5);
    // The second call finds no room 5, so the scripts are asked to leave only once.
    Controller().NotifyLeaveGround(5);
    EXPECT_EQ(mgr->Count("ReqLeaveRoom 5"), 1u);
    EXPECT_EQ(Controller().GetBattleLogic(5), nullptr);
    EXPECT_NE(Controller().GetBattleGround(5), nullptr);  // the ground goes with RemoveFovGround
}

// A script called back from a room's step may end that room and join another, which takes the
// pooled room again: inside the same pass the old id is gone and the new one already answers.
TEST_F(RoomsTest, RoomsEndedAndJoinedDuringThePassAreSeenAtOnce) {
    BattleLogic* first = Join(5);
    ASSERT_NE(first, nullptr);
    // Finds the patch slot of the lock step's update. Setting it puts the lambda in place of the
    // method, which lets the test change the room list from inside the controller's pass.
    Rw::Patch::SlotBase* step = Rw::Patch::Registry::Instance().Find("LockStepLogic", "UpdateLogic");
    ASSERT_NE(step, nullptr);
    BattleLogic* oldId = first;
    BattleLogic* newId = nullptr;
    step->Set<void(LockStepLogic*, float)>([&](LockStepLogic*, float) {
        // The replacement can run again after the switch, for instance for the new room. The check
        // keeps the swap to a single time.
        if (newId) return;
        Controller().DestroyBattle(5, false);
        newId = Join(6);
        // Asked while the pass is still running, to show that the old id no longer answers before
        // the frame is over.
        oldId = Controller().GetBattleLogic(5);
    });
    Step();
    // The lambda holds references to this test's locals, so it has to go before they do. Clearing
    // also gives later tests the real update back.
    step->Clear();
    EXPECT_EQ(oldId, nullptr);
    ASSERT_NE(newId, nullptr);
    // The pool hands out the same address, so a pointer kept from room 5 now silently means room
    // 6. Look rooms up by id instead of holding on to pointers.
    EXPECT_EQ(newId, first);  // the pooled room, taken again
    EXPECT_EQ(Controller().GetBattleLogic(5), nullptr);
    EXPECT_EQ(Controller().GetBattleLogic(6), newId);
    EXPECT_EQ(Controller().LogicCount(), 1u);
}

TEST_F(RoomsTest, BossGroundLeavesOutTheBossSideAndListsTroopsInOrder) {
    FightingStartResponse start;
    start.fightRoomId = 9;
    start.fightType = 5;
    // Role 0 is the boss side and gets no entry, and its hero is skipped too. Role 42 keeps one
    // entry with troops 8 and 5 in the order they were sent, although the boss's hero stands
    // between them.
    start.users = {UserInfo{0, "", "", 0, "", "boss", 1}, UserInfo{42, "i", "", 3, "", "me", 1}};
    start.heroes = {HeroInfoSimple{42, {1}, 8, 3}, HeroInfoSimple{0, {2}, 1, 0},
                    HeroInfoSimple{42, {3}, 5, 3}};
    Controller().ReceiveFovGround(start);
    const BattleGroundData* data = Controller().GetBattleGround(9)->Data();
    ASSERT_EQ(data->simpleInfoList.size(), 1u);
    EXPECT_EQ(data->simpleInfoList[0].roleId, 42);
    EXPECT_EQ(data->simpleInfoList[0].troops, (std::vector<std::int32_t>{8, 5}));
    EXPECT_EQ(data->simpleInfoList[0].fightRoomId, 9);
    EXPECT_EQ(data->simpleInfoList[0].fightType, 5);
}

}  // namespace

namespace {

class RoomsReuseTest : public room_test::RoomFixture {};

// The half-second wait of a taken city outlives its room; a new fight in the same pooled room
// first plays the old room's end (with the old room's values), then starts clean.
TEST_F(RoomsReuseTest, APendingEndEffectPlaysWhenItsPooledRoomIsTakenAgain) {
    MBattleData::roleId = 10;
    BattleLogic* room = Join(5, 2);
    FightingEndResponse end;
    end.fightRoomId = 5;
    end.itemId = 7001;
    end.winRoleId = 10;
    end.slotId = 44;
    Controller().ReceiveFightingEnd(end);
    room->FrameUpdate();
    room->FrameUpdate();
    ASSERT_EQ(Controller().GetBattleLogic(5), nullptr);
    EXPECT_EQ(mgr->Count("SendBattleStepLog 0 5 2"), 0u);
    // Taking the pooled room again forces the waiting end effect out before the new fight starts.
    // The log therefore still names room 5, and the slot id is the 44 of the old end.
    BattleLogic* again = Join(6, 2);
    ASSERT_EQ(again, room);
    EXPECT_EQ(mgr->Count("SendBattleStepLog 0 5 2 1 攻打成功"), 1u);
    EXPECT_EQ(MBattleData::slotId, 44);
    // 16 frames are 1 s, twice the half-second wait, so a timer left over from room 5 would have
    // fired by now.
    for (int i = 0; i < 16; ++i)
        player.RunFrame();
    EXPECT_EQ(mgr->Count("SendBattleStepLog 0 5 2"), 1u);  // not a second time
    // Nothing of the old end may be reported under the new room's id.
    EXPECT_EQ(mgr->Count("SendBattleStepLog 0 6"), 0u);
}

}  // namespace
