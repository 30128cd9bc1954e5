// The map battles' readers of the frame server's payloads, as the client runs them: the bytes are
// a run of messages (a kind byte, a length byte, that many payload bytes) decoded by the script
// manager "MapBattleMgr" (demo/MapBattle/MapBattleMgr.lua, with "pb" and mapbattle.proto) into
// tables, read into the records and handed to a fresh controller, with ticks between. A payload
// that is not a message is dropped; nothing may crash or throw out of the readers.
#include <cstdint>
#include <fstream>
#include <span>
#include <sstream>
#include <string>

#include "fuzz/fuzz_common.h"
#include "platform/core/player.h"
#include "script/lua/lua_env.h"
#include "script/lua/lua_modules.h"
#include "worldmap/battle/map_battle_config.h"
#include "worldmap/battle/map_battle_controller.h"
#include "worldmap/battle/map_battle_scenario.h"
#include "worldmap/battle/map_battle_tables.h"
#include "worldmap/battle/worldmap_battle.h"

namespace {

std::string MessagesFile(const char* name) {
    std::ifstream in(std::string(fuzz::SourceDir()) + "/demo/MapBattle/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void MessagesSetup() {
    static const bool done = [] {
        WorldmapBattle::Startup();
        MapBattleScenarioGroundRows();
        MapBattleConfig::SetFrameTime(50);
        return true;
    }();
    (void)done;
}

constexpr const char* kMessageNames[] = {
    "FightingStartResponse", "FightRoomInfoResponse", "StateSync",
    "SyncFrameIndex",        "FightingEndResponse",   "CheckFightRoomResponse"};

void RunMessages(std::span<const std::uint8_t> bytes) {
    MessagesSetup();
    lua::LuaEnv env;
    lua::AddNativeModules(env);
    env.SetGlobal("schema", MessagesFile("mapbattle.proto"));
    env.DoString(MessagesFile("MapBattleMgr.lua"), "MapBattleMgr");
    env.DoString("require('pb').loadtext(schema)", "schema");
    lua::LuaRef decode = env.DoString("return MapBattleMgr.Decode", "decode").at(0);
    engine::Player player;
    MapBattleController& c = MapBattleController::Instance();
    c.DoStartController();
    std::size_t at = 0;
    while (at + 2 <= bytes.size()) {
        const std::uint8_t kind = bytes[at] % 7;
        const std::size_t length = std::min<std::size_t>(bytes[at + 1], bytes.size() - at - 2);
        const std::string payload(reinterpret_cast<const char*>(bytes.data() + at + 2), length);
        at += 2 + length;
        if (kind == 6) {
            for (int i = 0; i < 1 + static_cast<int>(length % 8); ++i) {
                c.Update(0.05f);
                c.LateUpdate(0.05f);
            }
            continue;
        }
        const lua::LuaRef t = decode.Call<lua::LuaRef>(std::string(kMessageNames[kind]), payload);
        if (t.IsNil()) continue;
        switch (kind) {
            case 0: {
                FightingStartResponse r;
                if (MapBattleTables::Read(t, r)) c.ReceiveFovGround(r);
                break;
            }
            case 1: {
                FightRoomInfoResponse r;
                if (MapBattleTables::Read(t, r)) c.ReceiveJoInRoom(&r);
                break;
            }
            case 2: {
                StateSync r;
                if (MapBattleTables::Read(t, r)) c.ReceiveStateSync(r);
                break;
            }
            case 3: {
                SyncFrameIndex r;
                if (MapBattleTables::Read(t, r)) c.ReceiveSyncFrameIndex(r);
                break;
            }
            case 4: {
                FightingEndResponse r;
                if (MapBattleTables::Read(t, r)) c.ReceiveFightingEnd(r);
                break;
            }
            default: {
                CheckFightRoomResponse r;
                if (MapBattleTables::Read(t, r)) c.OnCheckFightRoom(r);
                break;
            }
        }
    }
    c.DoEndController();
    c.Destroy();
}

void MessagesSeeds(const fuzz::AddSeed& add) {
    // A ground of room 5 (fightType 3), its join with one army, a state change of frame 2, ticks
    // (kind 6), the room check's answer (room 5 exists) and the end at frame 4: the bytes the frame
    // server writes for them.
    const std::vector<std::uint8_t> room = {
        0,    4,    0x08, 0x05, 0x30, 0x03,                                                  // ground
        1,    14,   0x08, 0x05, 0x1a, 0x08, 0x08, 0x01, 0x22, 0x04, 0x20, 0x05, 0x28, 0x64,  // room
        0x20, 0x00,                                                                          // frameIndex 0
        2,    8,    0x08, 0x02, 0x10, 0x05, 0x18, 0x04, 0x2a, 0x00,                          // speed change
        6,    4,    0,    0,    0,    0,                                                     // ticks
        5,    3,    0x0a, 0x01, 0x05,                                                        // check answer
        4,    4,    0x08, 0x05, 0x50, 0x04};                                                 // end
    add("room", room);
}

}  // namespace

RW_FUZZ_SEEDS(MessagesSeeds);

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    RunMessages({data, size});
    return 0;
}
