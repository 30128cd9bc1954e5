// The records a room is built from, and the room's text log.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/application.h"
#include "platform/base/debug_log.h"
#include "platform/testing/scratch_dir.h"
#include "worldmap/battle/map_battle_records.h"
#include "worldmap/battle/tests/room_fixture.h"

namespace {

// Checks how an add record is packed into the army info a room uses, and how a room's text log
// lives from join to release. The packing tests need no room: they fill a record, call Pack and
// read the slots back. The log tests run on the room fixture with the logger switched on and the
// data path set to a scratch folder. Lines gather in the room's logger and reach a file under
// "logs" when the player leaves the room.
TEST(MapBattleRecords, BossObjectGetsItsSlotFirst) {
    AddObjectResponse boss;
    boss.index = 3;
    boss.bossId = 7001;
    boss.soldierNum = 500;
    boss.maxHp = 90000;
    BattleArmyInfo info;
    // The boss brings no formation slots, so Pack builds one from the object itself: 7001 serves
    // as hero, soldier and shown hero, and the soldier count and max HP are copied in.
    info.Pack(boss);
    ASSERT_EQ(info.formationInfo.size(), 1u);
    const FormationInfo& slot = info.formationInfo[0];
    EXPECT_EQ(slot.heroId, 7001);
    EXPECT_EQ(slot.headIcon, "");
    EXPECT_EQ(slot.soldierId, 7001);
    EXPECT_EQ(slot.soldierNum, 500);
    EXPECT_EQ(slot.maxHp, 90000);
    EXPECT_EQ(info.showHeroId, 7001);
}

TEST(MapBattleRecords, ShownHeroSlotMovesToTheFrontOthersKeepTheirOrder) {
    AddObjectResponse army;
    army.formationInfo = {FormationInfo{1}, FormationInfo{2}, FormationInfo{3}, FormationInfo{4}};
    army.showHeroId = 3;
    army.nikeName = "n";
    army.positions = {Position2D{1, 2}};
    BattleArmyInfo info;
    info.Pack(army);
    std::string order;
    for (const FormationInfo& f : info.formationInfo)
        order += std::to_string(f.heroId);
    // Slot 3 is taken out and put in front while the rest close up. Swapping it with the first
    // slot would give "3214" instead.
    EXPECT_EQ(order, "3124");
    EXPECT_EQ(info.showHeroId, 3);
    EXPECT_EQ(info.nikeName, "n");
    EXPECT_TRUE(info.positions.empty());  // path points are not taken

    AddObjectResponse none;
    BattleArmyInfo empty;
    empty.showHeroId = 9;
    empty.Pack(none);
    EXPECT_EQ(empty.showHeroId, 9);  // no slots: the shown hero stays
    AddObjectResponse unnamed;
    unnamed.formationInfo = {FormationInfo{5}, FormationInfo{6}};
    BattleArmyInfo first;
    first.Pack(unnamed);
    // With slots but no shown hero named, the first slot's hero is taken.
    EXPECT_EQ(first.showHeroId, 5);
}

TEST(MapBattleRecords, SyncTypeNames) {
    EXPECT_EQ(SyncTypeName(SyncType::AddORRemoveObject), "AddORRemoveObject");
    EXPECT_EQ(SyncTypeName(SyncType::ShiQiChange), "ShiQiChange");
    // A value without a name comes back as its number, so a log line can still tell which type
    // arrived.
    EXPECT_EQ(SyncTypeName(static_cast<SyncType>(40)), "40");
}

class MapBattleLogTest : public room_test::RoomFixture {
protected:
    MapBattleLogTest() {
        engine::Application::SetPersistentDataPath(scratch.Path().string());
        MapBattleLogger::IsOpenLogger = true;
    }
    // The switch and the current logger are static, so they are reset here, before the base
    // fixture goes, and no later test logs into a room that is gone.
    ~MapBattleLogTest() override {
        MapBattleLogger::IsOpenLogger = false;
        MapBattleLogger::SetBattleLogger(nullptr);
    }
    static std::string Read(const std::filesystem::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    engine::test::ScratchDir scratch;
};

// The file name and the lines, read by an independent reader (python3 re).
TEST_F(MapBattleLogTest, ARoomLogIsWrittenAtReleaseAndNamedByRoomAndTime) {
    BattleLogic* room = Join(77, 5);
    // Joining a room makes its logger the current one.
    EXPECT_EQ(MapBattleLogger::battleLogger(), room->logger);
    const std::string name = room->logger->logfile();
    room->logger->AddLog("接收 1");
    room->logger->AddLog("second line");
    // Leaving the room is what writes the file; until then the two lines exist just in the buffer.
    Controller().NotifyLeaveGround(77);
    const std::filesystem::path file = scratch.Path() / "logs" / name;
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    // Accepts a name of the form 77_dd_dd_dd.txt and exactly two lines, each opening with a
    // bracketed time and four further digits. Both patterns must match in full, so stray text
    // anywhere gives "bad".
    const std::string script =
        "python3 -c \"import re,sys; n=sys.argv[1]; t=open(sys.argv[2],encoding='utf-8').read(); "
        "ok=re.fullmatch(r'77_\\d\\d_\\d\\d_\\d\\d\\.txt', n) and re.fullmatch("
        "r'(\\[\\d\\d:\\d\\d:\\d\\d \\d{4}\\] [^\\n]*\\n)+', t) and len(t.splitlines())==2; "
        "print('ok' if ok else 'bad')\" '" +
        name + "' '" + file.string() + "'";
    FILE* pipe = popen(script.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[16] = {};
    // Reads one byte less than the buffer holds, so it stays zero-terminated; "ok" and its newline
    // fit easily.
    const std::size_t n = fread(buffer, 1, sizeof(buffer) - 1, pipe);
    pclose(pipe);
    EXPECT_EQ(std::string(buffer, n), "ok\n") << Read(file);
    EXPECT_NE(Read(file).find("] 接收 1\n"), std::string::npos);
}

// With the logger on, each received change is logged, and each attack of the world boss once more.
TEST_F(MapBattleLogTest, ReceivedChangesAndTheBossesAttacksAreLogged) {
    AddObjectResponse boss = room_test::Army(9);
    boss.spriteType = SpriteType::BossSprite;
    boss.roleId = 0;
    BattleLogic* room = Join(79, 5, 0, {room_test::Army(1), boss});
    // Makes sure the object really became a world boss, since the extra log line depends on it.
    ASSERT_NE(dynamic_cast<WorldBossControl*>(room->ControlMgr().GetControlById(9)), nullptr);
    // Builds one attack sync with a response per listed attacker, so {9, 1, 9} holds two attacks
    // by the boss and one by army 1.
    const auto attack = [](std::int32_t frame, std::vector<std::int32_t> attackers) {
        StateSync s = room_test::Sync(79, frame, SyncType::Attack);
        std::vector<AttackResponse> list;
        for (const std::int32_t a : attackers) {
            AttackResponse r;
            r.attacker = a;
            list.push_back(r);
        }
        s.attackResponse = list;
        return s;
    };
    // Capturing starts after the join, so the counts cover just the two syncs below.
    engine::LogCapture log;
    Controller().ReceiveStateSync(attack(30, {9, 1, 9}));
    Controller().ReceiveStateSync(attack(31, {1}));
    EXPECT_TRUE(log.Contains("接收到服务器数据：数据帧：30  当前帧：20 操作：Attack"));
    // One line per boss attack, not per sync: two for frame 30, and none for frame 31, where army
    // 1 attacks alone.
    EXPECT_EQ(log.CountContaining("Boss 攻击 数据帧：30"), 2u);
    EXPECT_EQ(log.CountContaining("Boss 攻击 数据帧：31"), 0u);
}

TEST_F(MapBattleLogTest, NothingOutlivesARelease) {
    BattleLogic* room = Join(78);
    room->logger->AddLog("kept until release");
    // Switched off after the line is already buffered, so the release has something to discard.
    MapBattleLogger::IsOpenLogger = false;
    Controller().NotifyLeaveGround(78);  // switch off: nothing written, the buffer emptied all the same
    EXPECT_EQ(room->logger->Text(), "");
    EXPECT_FALSE(std::filesystem::exists(scratch.Path() / "logs"));
    MapBattleLogger::IsOpenLogger = true;
    BattleLogic* again = Join(79);
    // The released room object is handed out again for the new id, logger included. Lines left in
    // its buffer would end up in the file of room 79.
    ASSERT_EQ(again, room);
    Controller().NotifyLeaveGround(79);
    const std::string name = again->logger->logfile();
    // The second room's file holds none of the first room's lines.
    for (const auto& entry : std::filesystem::directory_iterator(scratch.Path() / "logs"))
        EXPECT_EQ(Read(entry.path()).find("kept until release"), std::string::npos);
    (void)name;
}

TEST_F(MapBattleLogTest, AFailedWriteIsLoggedAndTheRoomGoesOn) {
    // A plain file already holds the name "logs", so the folder cannot be created and the write
    // must fail.
    std::ofstream(scratch.Path() / "logs") << "a file where the folder should be";
    BattleLogic* room = Join(80);
    room->logger->AddLog("line");
    engine::LogCapture log;
    Controller().NotifyLeaveGround(80);
    EXPECT_TRUE(log.Contains("MapBattleLogger: cannot write"));
    EXPECT_EQ(Controller().GetBattleLogic(80), nullptr);
    // The buffer is emptied even though nothing could be written, so the lines do not carry over
    // to the room's next use.
    EXPECT_EQ(room->logger->Text(), "");
}

}  // namespace
