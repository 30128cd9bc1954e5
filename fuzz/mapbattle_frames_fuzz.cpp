// The map battles' frame sync fed with arbitrary server traffic: the bytes are read as a run of
// room messages (grounds, joins and rejoins, state changes of any type with any parts, frame
// indices, ends, leaves, checks), march records and ticks, against a fresh controller each input. Nothing may
// crash or throw, and every room's late-frame list stays ascending without duplicates.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "config/data_manager.h"
#include "config/generated/records/buildings.h"
#include "fuzz/fuzz_common.h"
#include "platform/core/player.h"
#include "worldmap/battle/map_battle_config.h"
#include "worldmap/battle/map_battle_controller.h"
#include "worldmap/battle/worldmap_battle.h"

namespace {

// Turns the input into bounded values and never fails: once the bytes run out every read gives 0,
// so a message cut short is completed with zeros. It only views the bytes, which must outlive it.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}
    bool More() const { return m_at < m_bytes.size(); }
    std::uint8_t Byte() { return More() ? m_bytes[m_at++] : 0; }
    // The cast to a signed 16-bit type makes the range -32768 to 32767, so frame indices and hit
    // points can be negative.
    std::int32_t Int16() { return static_cast<std::int16_t>(Byte() | (Byte() << 8)); }
    // Gives 1 to 4, for example 5 % 4 + 1 = 2. So few ids make messages meet in the same room, and
    // CheckRooms walks exactly this range, so the two must change together.
    std::int64_t Room() { return Byte() % 4 + 1; }
    // A signed byte in quarters, from -32 to 31.75 (a byte of 5 gives 1.25), so positions and
    // speeds may be negative but are always finite.
    float Small() { return static_cast<float>(static_cast<std::int8_t>(Byte())) / 4.0f; }

private:
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_at = 0;
};

// Takes nine bytes whatever the kind. The low three bits of kind choose the optional parts and its
// high four bits supply the ids: 0x15 sets bossId to 7001, which has a row in Setup, and
// showHeroId to 1, but no formation. initHp and maxHp are drawn separately, so the first may
// exceed the second.
AddObjectResponse Object(Reader& r) {
    AddObjectResponse o;
    o.index = r.Byte() % 8;
    const std::uint8_t kind = r.Byte();
    if (kind & 1) o.bossId = 7000 + (kind >> 4);
    if (kind & 2) o.formationInfo = {FormationInfo{kind, "", 1, kind, kind}};
    if (kind & 4) o.showHeroId = kind >> 4;
    o.position = {r.Small(), r.Small()};
    o.speed = r.Small();
    o.initHp = r.Int16();
    o.maxHp = r.Int16();
    return o;
}

// At most three objects, and two of them may carry the same index.
std::vector<AddObjectResponse> Objects(Reader& r) {
    std::vector<AddObjectResponse> list(r.Byte() % 4);
    for (auto& o : list)
        o = Object(r);
    return list;
}

// The type and the parts are drawn independently, so a state change can lack the part its type
// would use or bring parts of other types. A parts value of 6, for instance, fills powerChange and
// moveResponse and leaves the rest unset.
StateSync Sync(Reader& r) {
    StateSync s;
    s.fightRoomId = r.Room();
    s.frameIndex = r.Int16();
    s.syncType = static_cast<SyncType>(r.Byte() % 18);
    const std::uint8_t parts = r.Byte();
    // A braced initialiser evaluates its elements from left to right, so the index byte is read
    // before the speed byte. With parenthesised arguments that order would be open and an input
    // could change its meaning.
    if (parts & 1) s.speedChange = SpeedChangeResponse{r.Byte() % 8, r.Small()};
    if (parts & 2) s.powerChange = PowerChangeResponse{r.Byte() % 8, r.Int16()};
    if (parts & 4) s.moveResponse = MoveResponse{r.Byte() % 8, r.Small(), {{r.Small(), r.Small()}}, 0, 0};
    if (parts & 8) s.addOrRemoveObject = AddOrRemoveObjectsResponse{0, (r.Byte() & 1) != 0, Objects(r)};
    if (parts & 16)
        s.buffResponse = std::vector<BuffResponse>{{r.Byte() % 8, (r.Byte() & 1) != 0, 1, r.Int16()}};
    if (parts & 32) {
        AttackResponse a;
        a.attacker = r.Byte() % 8;
        a.mainTargetID = r.Byte() % 8;
        a.targets = {Target{r.Byte() % 8, 1, AttackType::Hit, r.Int16(), r.Int16()}};
        s.attackResponse = std::vector<AttackResponse>{a};
    }
    if (parts & 64) s.atkHps = std::vector<std::int64_t>{r.Int16(), r.Int16()};
    return s;
}

void CheckRooms(MapBattleController& c) {
    for (std::int64_t id = 1; id <= 4; ++id) {
        const BattleLogic* room = c.GetBattleLogic(id);
        // A room that was never made or is already gone has nothing to check.
        if (!room) continue;
        const auto& late = room->logicNet().remedyIdxs;
        // adjacent_find sees only neighbouring equals, which is enough because the sorted test
        // comes first and puts any duplicates side by side.
        if (!std::is_sorted(late.begin(), late.end()) ||
            std::adjacent_find(late.begin(), late.end()) != late.end())
            fuzz::Fail("a room's late frames are not ascending and unique");
    }
}

// The static initialiser runs once per process, so the tables and the frame time carry over from
// input to input, while Run starts and destroys the controller each time.
void Setup() {
    static const bool done = [] {
        WorldmapBattle::Startup();
        auto rows = std::make_shared<DataIndex::RowList<::buildings>>();
        for (const auto& [id, type, sub] : {std::tuple{9501, 8, 1}, std::tuple{9502, 8, 2},
                                            std::tuple{9505, 8, 3}, std::tuple{7001, 1, 1}}) {
            // The id 7001 is also the one that Object can give as bossId and that a fight's end
            // can give as itemId, so those messages can refer to an existing row.
            auto b = std::make_unique<::buildings>();
            b->Id = id;
            b->type = type;
            b->subtype = sub;
            rows->push_back(std::move(b));
        }
        DataManager::Instance().buildingsData = rows;
        MapBattleConfig::SetFrameTime(50);
        return true;
    }();
    (void)done;
}

void Run(std::span<const std::uint8_t> bytes) {
    Setup();
    // Declared before the controller is started and destroyed when Run returns, so the player
    // exists through the whole run, including the teardown.
    engine::Player player;
    MapBattleController& c = MapBattleController::Instance();
    c.DoStartController();
    Reader r(bytes);
    // Each turn takes at least the byte that selects the action, so the loop ends for any input.
    while (r.More()) {
        switch (r.Byte() % 10) {
            case 0: {
                FightingStartResponse s;
                s.fightRoomId = r.Room();
                s.fightType = r.Byte() % 9;
                s.pos = {r.Small(), r.Small()};
                c.ReceiveFovGround(s);
                break;
            }
            case 1: {
                FightRoomInfoResponse info;
                info.fightRoomId = r.Room();
                info.frameIndex = r.Int16();
                info.objects = Objects(r);
                c.ReceiveJoInRoom(&info);
                break;
            }
            case 2:
                c.ReceiveStateSync(Sync(r));
                break;
            case 3:
                c.ReceiveSyncFrameIndex({r.Room(), r.Int16()});
                break;
            case 4: {
                FightingEndResponse e;
                e.fightRoomId = r.Room();
                e.frameIndex = r.Int16();
                e.itemId = r.Byte() & 1 ? 7001 : 0;
                e.winRoleId = r.Byte() % 2;
                c.ReceiveFightingEnd(e);
                break;
            }
            case 5: {
                // Up to 15 frames of 0 to 2.55 each: bytes 15 and 5 give 15 frames of 0.05. The
                // step can be zero but not negative, and with no frames only the room check runs.
                const int frames = r.Byte() % 16;
                const float dt = static_cast<float>(r.Byte()) / 100.0f;
                for (int i = 0; i < frames; ++i) {
                    c.Update(dt);
                    c.LateUpdate(dt);
                }
                CheckRooms(c);
                break;
            }
            case 6:
                c.NotifyLeaveGround(r.Room());
                break;
            case 7:
                c.RemoveFovGround(r.Room());
                break;
            case 8: {
                // A march record (its army may be a room's unit) or the march's removal.
                LegionPlayerVO vo;
                // Ids 1 to 4 make later records hit a march that is already there, as an update or
                // a removal.
                vo.troopsId = static_cast<std::int32_t>(r.Byte() % 4 + 1);
                // One byte serves three purposes: bit 0x80 asks for the removal, bit 0x40 adds a
                // formation, and the value modulo 9 is the status. So 0x41 (65) is status 2 with a
                // formation.
                const std::uint8_t kind = r.Byte();
                if (kind & 0x80) {
                    c.RemoveLegionPlayer(vo.troopsId);
                    // Leaves the switch, so a removal takes three bytes in all and the next byte
                    // selects a new action.
                    break;
                }
                vo.status = kind % 9;
                vo.index = r.Byte() % 8;
                vo.userId = r.Byte() % 2;
                vo.speed = r.Small();
                vo.position = {r.Small(), r.Small()};
                vo.paths = {r.Byte() % 4, r.Byte() % 4};
                vo.curSlotId = r.Byte() % 4;
                vo.endSlotId = r.Byte() % 4;
                vo.carryFood = r.Byte() % 8;
                vo.foodSpend = r.Byte() % 4;
                if (kind & 0x40) vo.formationInfo = {FormationInfo{1, "", 1, 10, r.Int16()}};
                c.AddLegionPlayer(vo);
                break;
            }
            default: {
                c.OnDisconnection();
                c.TryCheckDisconnection(0.0f);
                CheckFightRoomResponse answer;
                // The two rooms are drawn separately, so the answer may list the same room as
                // existing and as not existing, or name rooms the controller does not hold.
                answer.exist = std::vector<std::int64_t>{r.Room()};
                answer.notExist = std::vector<std::int64_t>{r.Room()};
                c.OnCheckFightRoom(answer);
                break;
            }
        }
    }
    // Covers the messages after the last run of ticks, and has to come before the controller is
    // ended, while its rooms can still be looked up.
    CheckRooms(c);
    c.DoEndController();
    // The controller is a singleton, so without this teardown one input's state would reach the
    // next and a finding could not be repeated from its input alone.
    c.Destroy();
}

void Seeds(const fuzz::AddSeed& add) {
    // A ground, a join with two armies, frames 10..12 with a move and an attack, ticks, an end.
    const std::vector<std::uint8_t> clean = {0,   0, 3, 0,  0, 1, 0, 0,  0, 2, 1,  2,  0, 0,  0, 0, 0,  0,  2,
                                             3,   1, 0, 0,  0, 0, 0, 0,  2, 0, 10, 0,  6, 32, 1, 2, 2,  50, 0,
                                             100, 0, 5, 15, 5, 3, 0, 40, 0, 4, 0,  20, 0, 1,  1, 5, 15, 5};
    add("clean", clean);
    // The first five bytes are a ground for room 2 (1 % 4 + 1) with fightType 5 at the origin, the
    // next five a join of that room without objects. The last two begin another join, whose
    // missing bytes read as 0.
    add("late_and_lost", std::vector<std::uint8_t>{0, 1,  5, 0, 0, 1,   1, 0, 0, 0, 2, 1,  0xf4, 1, 1, 0,
                                                   5, 10, 5, 2, 1, 100, 0, 4, 1, 8, 5, 15, 10,   8, 1, 1});
}

}  // namespace

RW_FUZZ_SEEDS(Seeds);

// Nothing is caught here, so an exception out of the controller ends the process and counts as a
// finding. An empty input still starts and destroys the controller.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Run({data, size});
    return 0;
}
