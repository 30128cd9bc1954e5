#include "replay/replay_startup.h"

#include <memory>

#include "platform/core/game_object.h"
#include "replay/record_manager.h"
#include "replay/record_object.h"
#include "replay/record_object_path.h"
#include "replay/replay_links.h"
#include "replay/replay_serialize.h"

namespace ReplayStartup {

void Startup() {
    ReplaySerialize::Regist();
    RecordObjectPath::SetFindRecorded([](engine::GameObject& object) -> std::optional<std::uint16_t> {
        if (RecordObject* record = RecordObject::GetActiveRecord(&object)) return record->GetIndex();
        return std::nullopt;
    });
    BattleLinks::SetReplay(std::make_shared<ReplayLinks>());
}

void Reset() {
    RecordManager::is_record = false;
    RecordManager::NewRecord(0, {}, 0, {});  // with the switch off: only takes the tick action away
    BattleLinks::SetReplay(nullptr);
    RecordObjectPath::SetFindRecorded({});
}

}  // namespace ReplayStartup
