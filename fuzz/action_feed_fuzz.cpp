// The action feed's readers, as the boss fight runs them: the bytes are a run of frames (an op
// byte, a length byte, that many payload bytes) decoded with "pb" and action.proto into tables,
// read into the records and handed to a boss scene and its entity service, with frames between.
// A payload that is not a message, or a table of the wrong kinds, is dropped; nothing may crash or
// throw out of the readers, the service or the scene.
#include <cstdint>
#include <fstream>
#include <memory>
#include <span>
#include <sstream>
#include <string>

#include "fuzz/fuzz_common.h"
#include "modes/action/act_record_tables.h"
#include "modes/action/act_scene.h"
#include "modes/action/entity_service.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "script/lua/lua_env.h"
#include "script/lua/lua_modules.h"
#include "script/lua/lua_ref.h"

namespace {

std::string ActFeedSchema() {
    std::ifstream in(std::string(fuzz::SourceDir()) + "/demo/action/action.proto", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::int32_t ActFeedInt(const lua::LuaRef& t, const char* name) {
    const lua::LuaRef v = t.Get(name);
    return v.Type() == LUA_TNUMBER ? v.As<std::int32_t>() : 0;
}

void ApplyActFeed(ActScene& scene, std::uint8_t op, const lua::LuaRef& m) {
    EntityService& service = *ActScene::EntityService;
    const std::int32_t index = ActFeedInt(m, "index");
    const std::int32_t value = ActFeedInt(m, "value");
    const auto sync = static_cast<SyncType>(ActFeedInt(m, "syncType"));
    const auto sprite = static_cast<ArpgSpriteType>(ActFeedInt(m, "spriteType"));
    switch (op) {
        case 0: {
            auto r = std::make_shared<AddArpgObjectResponse>();
            if (ActRecordTables::Read(m.Get("hero"), *r))
                service.CreateHero(sprite, r, ActFeedInt(m, "addType"));
            break;
        }
        case 1: {
            auto r = std::make_shared<AddArpgTrapResponse>();
            if (ActRecordTables::Read(m.Get("trap"), *r)) service.CreateTrap(sprite, r);
            break;
        }
        case 2: {
            auto r = std::make_shared<ArpgAttackResponse>();
            if (ActRecordTables::Read(m.Get("attack"), *r)) scene.OnSyncAttack(sync, r);
            break;
        }
        case 3: {
            auto r = std::make_shared<ArgpMoveResponse>();
            if (ActRecordTables::Read(m.Get("move"), *r)) scene.OnSyncMove(sync, r);
            break;
        }
        case 4: {
            SpeedChangeResponse r;
            if (ActRecordTables::Read(m.Get("speed"), r)) scene.OnSyncSpeedChanged(sync, r);
            break;
        }
        case 5: {
            BuffResponse r;
            if (ActRecordTables::Read(m.Get("buff"), r)) scene.OnSyncBuffer(r);
            break;
        }
        case 6:
            scene.OnSyncShiQi(index, value);
            break;
        case 7:
            scene.SetCurState(static_cast<ActGameState>(value));
            break;
        case 8:
            service.DestroyEntity(index, value != 0);
            break;
        case 9:
            scene.SetGameShake(value);
            break;
        default:
            scene.InitMainRole(value);
            break;
    }
}

void RunActFeedBytes(std::span<const std::uint8_t> bytes) {
    lua::LuaEnv env;
    lua::AddNativeModules(env);
    env.SetGlobal("schema", ActFeedSchema());
    env.DoString("pb = require('pb'); pb.loadtext(schema)", "schema");
    const lua::LuaRef decode =
        env.DoString(
               "return function(b) local ok, m = pcall(pb.decode, 'action.ActFeedFrame', b) "
               "if ok then return m end end",
               "decode")
            .at(0);
    engine::Player player;
    engine::GameObject* templ = engine::GameObject::Create("ActPlayerContainer");
    for (const char* name : {"Effect", "Model"})
        engine::GameObject::Create(name)->GetTransform()->SetParent(templ->GetTransform(), false);
    ActScene::LoadTemplate = [templ](const std::string&, std::function<void(engine::GameObject*)> done) {
        done(templ);
    };
    ActScene::Vibrate = [](std::int32_t) {};
    engine::GameObject* root = engine::GameObject::Create("ActBossScene");
    engine::GameObject::Create("EntityContainer")->GetTransform()->SetParent(root->GetTransform(), false);
    ActScene* scene = root->AddComponent<BossActSceneController>();
    player.RunFrame();
    std::size_t at = 0;
    while (at + 2 <= bytes.size() && ActScene::EntityService) {
        const std::uint8_t op = bytes[at] % 12;
        const std::size_t length = std::min<std::size_t>(bytes[at + 1], bytes.size() - at - 2);
        const std::string payload(reinterpret_cast<const char*>(bytes.data() + at + 2), length);
        at += 2 + length;
        if (op == 11) {
            player.RunFrames(1 + static_cast<int>(length % 8));
            continue;
        }
        const lua::LuaRef m = decode.Call<lua::LuaRef>(payload);
        if (m.IsTable()) ApplyActFeed(*scene, op, m);
    }
    engine::Object::DestroyImmediate(root);
    ActScene::LoadTemplate = nullptr;
    ActScene::Vibrate = nullptr;
    for (auto& [type, dep] : EntityService::Dependencies())
        dep.resObj = nullptr;
}

void ActFeedSeeds(const fuzz::AddSeed& add) {
    // A boss and the own role made, a heal of two kinds that leaves the boss at 0 HP, frames, game
    // over: the bytes the action feed writes for them.
    const std::vector<std::uint8_t> fight = {
        0,    21,   0x18, 0x02, 0x20, 0x01, 0x52, 0x0f, 0x08, 0x0a, 0x50, 0x02,
        0x58, 0x64, 0x60, 0x64, 0x68, 0x02, 0x75, 0x00, 0x00, 0xc8, 0x42,  // boss 10
        0,    20,   0x18, 0x01, 0x20, 0x01, 0x52, 0x0e, 0x08, 0x01, 0x50, 0x01,
        0x58, 0x64, 0x60, 0x64, 0x68, 0x01, 0x80, 0x01, 0x84, 0x07,  // role 1
        10,   3,    0x30, 0x84, 0x07,                                // own role 900
        2,    32,   0x08, 0x01, 0x62, 0x1c, 0x08, 0x01, 0x10, 0xa9, 0x46, 0x22,
        0x13, 0x08, 0x0a, 0x12, 0x02, 0x15, 0x01, 0x18, 0xfb, 0xff, 0xff, 0xff,
        0xff, 0xff, 0xff, 0xff, 0xff, 0x01, 0x20, 0x64, 0x38, 0x01,  // hurt
        11,   3,    0,    0,    0,                                   // frames
        7,    4,    0x08, 0x02, 0x30, 0x08};                         // game over
    add("fight", fight);
}

}  // namespace

RW_FUZZ_SEEDS(ActFeedSeeds);

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    RunActFeedBytes({data, size});
    return 0;
}
