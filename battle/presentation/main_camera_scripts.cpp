// What the scripts see of the battle camera and its gestures: the fields they read and write and
// every operation, by the scripts' names.
#include "battle/presentation/gesture_process.h"
#include "battle/presentation/main_camera.h"
#include "battle/units/i_character.h"
#include "script/lua/script_binder.h"

// Each string here is the name scripts call by, odd spellings such as SetGuesture included, so
// renaming a C++ member must leave its string alone. AddTarget and Remove take an ICharacter from
// the script and let C++ convert it to the ICameraTarget the camera stores. The casts pick one
// InitCameraPos overload each, since the bare member name would be ambiguous. StartRobCityFight
// only returns a coroutine, so the lambda hands it to StartCoroutine. A script write to
// bSwitchFightView records no start pose and leaves move_step as it was; SwitchView does both.
void MainCamera::BindScript(ScriptBinder& b) {
    b.Class<MainCamera>()
        .Base<AbsComMono>()
        .Field("offset", &MainCamera::offset)
        .Field("offsetH", &MainCamera::offsetH)
        .Field("trackSpeed", &MainCamera::trackSpeed)
        .Field("trackSpeed2", &MainCamera::trackSpeed2)
        .Field("bSwitchFightView", &MainCamera::bSwitchFightView)
        .Field("m_factor", &MainCamera::m_factor)
        .Field("m_offsetFactor", &MainCamera::m_offsetFactor)
        .Field("m_offsetY", &MainCamera::m_offsetY)
        .Field("IsMoving", &MainCamera::IsMoving)
        .Field("IsArrived", &MainCamera::IsArrived)
        .Method("ClearTarget", &MainCamera::ClearTarget)
        .Method("AddTarget", [](MainCamera& self, ICharacter* target) { self.AddTarget(target); })
        .Method("Remove", [](MainCamera& self, ICharacter* target) { self.Remove(target); })
        .Method("SetPVECameraFOV", &MainCamera::SetPVECameraFOV)
        .Method("SetGameCtrlCamerFOVState", &MainCamera::SetGameCtrlCamerFOVState)
        .Method("SetScreenFactor", &MainCamera::SetScreenFactor)
        .Method("OnExtendCameraParam", &MainCamera::OnExtendCameraParam)
        .Method("SetBabelCameraParam", &MainCamera::SetBabelCameraParam)
        .Method("InitCameraPos", static_cast<void (MainCamera::*)()>(&MainCamera::InitCameraPos))
        .Method("InitCameraPos", static_cast<void (MainCamera::*)(bool)>(&MainCamera::InitCameraPos))
        .Method("InitCameraPos", static_cast<void (MainCamera::*)(engine::Vector3, engine::Vector3)>(
                                     &MainCamera::InitCameraPos))
        .Method("SwitchView", &MainCamera::SwitchView)
        .Method("SwitchToFightView", &MainCamera::SwitchToFightView)
        .Method("SwitchFightViewNoAni", &MainCamera::SwitchFightViewNoAni)
        .Method("SwitchSoldierBagView", &MainCamera::SwitchSoldierBagView)
        .Method("CameraRation", &MainCamera::CameraRation)
        .Method("IgnoreCameraRation", &MainCamera::IgnoreCameraRation)
        .Method("SetToBattleArraySpeed", &MainCamera::SetToBattleArraySpeed)
        .Method("FollowTargets", &MainCamera::FollowTargets)
        .Method("GetAveragePos", &MainCamera::GetAveragePos)
        .Method("GetMainPos", &MainCamera::GetMainPos)
        .Method("ResetManual", &MainCamera::ResetManual)
        .Method("SetGuesture", &MainCamera::SetGuesture)
        .Method("StartRobCityFight", [](MainCamera& self) { self.StartCoroutine(self.StartRobCityFight()); });
}

// The fields are bound straight to the members, so a script that writes g_enable does not pass
// through SetEnable, and new min or max values take effect without a call that could check them.
// The four methods are bound by plain address, which works while each name has one overload; a
// second one would need a cast, as InitCameraPos has in the camera's binding.
void GestureProcess::BindScript(ScriptBinder& b) {
    b.Class<GestureProcess>()
        .Base<AbsComMono>()
        .Field("min", &GestureProcess::min)
        .Field("max", &GestureProcess::max)
        .Field("moveFactor", &GestureProcess::moveFactor)
        .Field("totalMove", &GestureProcess::totalMove)
        .Field("g_enable", &GestureProcess::g_enable)
        .Method("UpdateInput", &GestureProcess::UpdateInput)
        .Method("Reset", &GestureProcess::Reset)
        .Method("SetEnable", &GestureProcess::SetEnable)
        .Method("IsClickUI", &GestureProcess::IsClickUI);
}
