// What the scripts reach of the recorder: the switch, the start of a recording, the indices they
// hand out themselves, following and recycling objects, the fill of their own bars, the log
// listener, and the index counters of the recorded objects, which only the scripts clear.
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "replay/record_manager.h"
#include "replay/record_object.h"
#include "replay/replay_startup.h"
#include "script/lua/script_binder.h"

namespace ReplayStartup {

void BindRecordScripts(ScriptBinder& b) {
    b.Class<RecordManager>()
        .StaticField("is_record", &RecordManager::is_record)
        .Static("NewRecord", &RecordManager::NewRecord)
        .Static("AllocIndex", &RecordManager::AllocIndex)
        .Static("AllocTempPrefabIndex", &RecordManager::AllocTempPrefabIndex)
        .Static("RecordFollow", &RecordManager::RecordFollow)
        .Static("Recyle", &RecordManager::Recyle)
        .Static("RecordFillAmount", &RecordManager::RecordFillAmount)
        .Static("OnRecordLog", &RecordManager::OnRecordLog)
        .Static("GetFrameIndex", &RecordManager::GetFrameIndex);
    b.Class<RecordObject>()
        .Static("ClearIndex", &RecordObject::ClearIndex)
        .StaticField("Index_Alloc", &RecordObject::Index_Alloc)
        .StaticField("Index_Cache", &RecordObject::Index_Cache)
        .Field("index", &RecordObject::index)
        .Field("is_record_transform", &RecordObject::is_record_transform);
}

}  // namespace ReplayStartup
