/*
 * Connects the replay code to the component types, the serializer, the battle links and the script
 * environments, and lets tests take part of that back. Reset leaves the component types, the
 * serializer entries and the script setup in place.
 */
#include "replay/replay_startup.h"

#include <memory>

#include "battle/units/i_replay_links.h"
#include "battle/units/seam_operations.h"
#include "platform/core/game_object.h"
#include "platform/types/component_types.h"
#include "replay/record_manager.h"
#include "replay/record_object.h"
#include "replay/record_object_path.h"
#include "replay/replay_links.h"
#include "replay/replay_manager.h"
#include "replay/replay_object.h"
#include "replay/replay_serialize.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"

namespace ReplayStartup {

void Startup() {
    engine::ComponentTypes::Register<RecordObject>("RecordObject");
    engine::ComponentTypes::Register<ReplayObject>("ReplayObject");
    ReplaySerialize::Regist();
    RecordObjectPath::SetFindRecorded([](engine::GameObject& object) -> std::optional<std::uint16_t> {
        // An object without an active record yields no index.
        if (RecordObject* record = RecordObject::GetActiveRecord(&object)) return record->GetIndex();
        return std::nullopt;
    });
    BattleLinks::SetReplay(std::make_shared<ReplayLinks>());
    NoteSeamOwner<IReplayLinks, ReplayLinks>();
    // The static runs AddEnvSetup on the first call only, so a Startup after Reset does not add
    // the script bindings a second time.
    static const bool bound = (ZluaMgr::AddEnvSetup([](lua::LuaEnv& env) {
                                   BindTeamScripts(env.Binder());
                                   BindRecordScripts(env.Binder());
                               }),
                               true);
    (void)bound;
}

void Reset() {
    // Must be cleared before NewRecord, which depends on it.
    RecordManager::is_record = false;
    RecordManager::NewRecord(0, {}, 0, {});  // with the switch off: only takes the tick action away
    ReplayManager::Reset();
    BattleLinks::SetReplay(nullptr);
    RecordObjectPath::SetFindRecorded({});
}

}  // namespace ReplayStartup
