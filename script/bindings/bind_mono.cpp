// TimerManager and TimerService as the scripts call them.
#include "foundation/mono/timer_manager.h"
#include "foundation/mono/timer_service.h"
#include "script/bindings/script_bindings.h"
#include "script/lua/script_binder.h"

namespace ScriptBindings {

// Registers two timer classes and one enum with the binder, so that scripts can reach them by the
// names given here. Both classes are entered through a static accessor, GetInstance or Inst, and
// the instance methods run on the object it hands back. Starting, resetting and stopping a timer
// are static calls, so a script needs no manager object for them. Nothing is started during
// registration: the pointers and the lambda are used later, when a script calls or reads them.
void BindMono(ScriptBinder& b) {
    using CB = const TimerCallBack&;
    // StartTimer and ResetTimer are overloaded, so a bare address would be ambiguous and each
    // static_cast picks one signature. StartTimer is bound with two, three and five arguments,
    // ResetTimer with two, three and four. TimerCount calls TimerList() again on each read, so it
    // follows the current list.
    b.Class<TimerManager>()
        .Static("GetInstance", &TimerManager::GetInstance)
        .Method("Init", &TimerManager::Init)
        .Static("StartTimer", static_cast<void (*)(CB, float)>(&TimerManager::StartTimer))
        .Static("StartTimer", static_cast<void (*)(CB, float, bool)>(&TimerManager::StartTimer))
        .Static("StartTimer", static_cast<void (*)(CB, float, bool, bool, bool)>(&TimerManager::StartTimer))
        .Static("ResetTimer", static_cast<void (*)(CB, float)>(&TimerManager::ResetTimer))
        .Static("ResetTimer", static_cast<void (*)(CB, float, bool)>(&TimerManager::ResetTimer))
        .Static("ResetTimer", static_cast<void (*)(CB, float, bool, bool)>(&TimerManager::ResetTimer))
        .Static("StopTimer", static_cast<void (*)(CB)>(&TimerManager::StopTimer))
        .Static("StartPauseTimer", &TimerManager::StartPauseTimer)
        .StaticProperty("TimerCount",
                        [] { return static_cast<std::int64_t>(TimerManager::TimerList().size()); });

    // The four Property entries pair a getter with a setter, while the static fields are bound by
    // address.
    b.Class<TimerService>()
        .Static("Inst", &TimerService::Inst)
        .Method("serverTime", &TimerService::serverTime)
        .Method("SetServerTime", &TimerService::SetServerTime)
        .Method("localTime", &TimerService::localTime)
        .Method("GetHourTimeStamp", &TimerService::GetHourTimeStamp)
        .Method("GetYearTimeStamp", &TimerService::GetYearTimeStamp)
        .Static("ConvertTimeToDateTimeString", &TimerService::ConvertTimeToDateTimeString)
        .Static("toTimeString", &TimerService::toTimeString)
        .Static("toTimeSimplifyString", &TimerService::toTimeSimplifyString)
        .Method("AddListenerServerTimer", &TimerService::AddListenerServerTimer)
        .Method("UpdateTick", &TimerService::UpdateTick)
        .Method("Disconnection", &TimerService::Disconnection)
        .Method("RegisterPause", &TimerService::RegisterPause)
        .Method("UnregisterPause", &TimerService::UnregisterPause)
        .Property("ChatLoginSuccess", &TimerService::ChatLoginSuccess, &TimerService::SetChatLoginSuccess)
        .Property("CrossServerLoginSuccess", &TimerService::CrossServerLoginSuccess,
                  &TimerService::SetCrossServerLoginSuccess)
        .Property("WorldMapLoginSuccess", &TimerService::WorldMapLoginSuccess,
                  &TimerService::SetWorldMapLoginSuccess)
        .Property("IsOpenWorldMap_TestAI", &TimerService::IsOpenWorldMap_TestAI,
                  &TimerService::SetIsOpenWorldMap_TestAI)
        .Field("DebugIpPort", &TimerService::DebugIpPort)
        .StaticField("MaxCheckInterval", &TimerService::MaxCheckInterval)
        .StaticField("MinCheckInterval", &TimerService::MinCheckInterval)
        .StaticField("IsCheckDiff", &TimerService::IsCheckDiff);
    // Enumerators are listed by hand, so a new one stays unknown to scripts until it is added
    // here.
    b.Enum<eSocketType>({{"MapServer", eSocketType::MapServer}, {"CrossServer", eSocketType::CrossServer}});
}

}  // namespace ScriptBindings
