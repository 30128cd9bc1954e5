// The battle camera's views: the animated move to the fight view and its arrival, the fight view
// at once, the soldier-bag and initial views, the turn to the fight rotation.
#include <span>
#include <string>

#include "battle/flow/fight_team.h"
#include "battle/presentation/main_camera.h"
#include "battle/presentation/main_camera_detail.h"
#include "battle/units/i_audio_links.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_presentation_links.h"
#include "battle/units/i_tower_links.h"
#include "battle/units/i_ui_controls_links.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/tween/shortcuts.h"
#include "script/zlua_mgr.h"
#include "util/p.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using GameType = GameCtrl::GameType;
using main_camera_detail::CurrentGameType;
using main_camera_detail::StyleA;

float TeamInitZ() {
    GameCtrl* ctrl = GameCtrl::Instance();
    return ctrl ? ctrl->teamInitPos.z : 0.0f;
}

// A script message with its values; nothing before the scripts run.
template <class... T>
void Fire(std::string_view id, T... values) {
    // An exception from the script side is logged and ends here, so the camera step that sent the
    // message still runs to its end.
    try {
        ZluaMgr& mgr = ZluaMgr::Instance();
        const lua::LuaEnv* env = mgr.LuaEnv();
        if (!env || env->IsDisposed()) return;
        // The empty case has its own branch because C++ allows no array of length zero.
        if constexpr (sizeof...(T) == 0) {
            mgr.FirLuaMsg(id, std::span<const lua::LuaRef>{});
        } else {
            const lua::LuaRef args[] = {env->Make(values)...};
            mgr.FirLuaMsg(id, args);
        }
    } catch (const std::exception& e) {
        P::LogException(e);
    }
}

// A position as the engine writes a vector: "(x, y, z)", two decimals each.
std::string PositionText(Vector3 v) {
    return "(" + LogValue(v.x).Text("F2") + ", " + LogValue(v.y).Text("F2") + ", " +
           LogValue(v.z).Text("F2") + ")";
}

}  // namespace

// The immediate destroy takes the child out of the hierarchy before the caller goes on, so a
// weather effect added later in the same frame is not counted beside the old one. A camera without
// children is left as it is.
void MainCamera::DestroyFirstChild() {
    engine::Transform* t = GetTransform();
    if (t->ChildCount() > 0) engine::DestroyImmediate(t->GetChild(0)->GetGameObject());
}

// Prepares the animated move without moving the camera: OnSwitchFightViewBySmooth does the steps.
// The offset and rotation of the current type or style must be set first, because fightPos is
// built from ViewOffset.
void MainCamera::SwitchView(bool value) {
    RW_PATCH(MainCamera, SwitchView, value);
    if (CurrentGameType() == GameType::Babel) {
        SetBabelCameraParam();
    } else if (StyleA()) {
        offset = Vector3{16.0f, 40.0f, -35.5f};
        fightQuaternion = Quaternion::Euler(45.0f, -24.0f, 0.0f);
    } else {
        offsetH = Vector3{0.0f, 45.7f, -35.5f};
        fightQuaternionH = Quaternion::Euler(45.0f, 0.0f, 0.0f);
    }
    DestroyFirstChild();
    averagePos = GetAveragePos();
    // Cancels a pending bag or initial move, which would otherwise pull the camera towards another
    // goal.
    bSwitchSoldierBagViewType = 0;
    fightPos = averagePos + ViewOffset();
    bSwitchFightView = true;
    // The start pose stays fixed during the move, since each step interpolates from it and not
    // from the current pose.
    postion_start = GetTransform()->LocalPosition();
    quaternion_start = GetTransform()->LocalRotation();
    move_step = 0.0f;
    m_switchViewTime = engine::Time::GetTime();
}

void MainCamera::OnSwitchFightViewBySmooth() {
    RW_PATCH(MainCamera, OnSwitchFightViewBySmooth);
    const float dt = engine::Time::FixedDeltaTime();
    mSpeedDatatime = dt;
    // With a physics step of 0.02 s, trackSpeed2 of 3 and a factor of 1, move_step grows by 0.06
    // and reaches 1 on the 17th step. The squared rest makes the move fast at first and slow at
    // the end: at move_step 0.5, e is already 0.75.
    move_step = std::min(move_step + dt * trackSpeed2 * mSpeedfactor, 1.0f);
    const float rest = 1.0f - move_step;
    const float e = 1.0f - rest * rest;
    engine::Transform* t = GetTransform();
    const Quaternion goal = FightRotation();
    t->SetLocalPosition(Vector3::Slerp(postion_start, fightPos, e));
    t->SetLocalRotation(Quaternion::Slerp(quaternion_start, goal, e));
    // The limit is a squared distance, so 0.01 means within 0.1 units; the rotation has to match
    // as well.
    if ((t->LocalPosition() - fightPos).SqrMagnitude() < 0.01f && t->LocalRotation() == goal)
        OnArriveFightView();
}

void MainCamera::OnArriveFightView() {
    // Cleared before anything else, so the arrival work is done once per SwitchView.
    bSwitchFightView = false;
    m_arrivalSeconds = engine::Time::GetTime() - m_switchViewTime;
    if (engine::Transform* effect = EffectCamera()) effect->SetLocalRotation(GetTransform()->LocalRotation());
    GameCtrl* ctrl = GameCtrl::Instance();
    if (ctrl) ctrl->curGameStatus = GameCtrl::GameStatus::Fighting;
    BattleLinks::UIControls().BattleArrayWindowIsShowArrayView(false);
    BattleLinks::Presentation().AddWeatherEffect(true, true);
    // With an inspire skill, neither the march nor the skill message starts from here, though the
    // status is already Fighting.
    if (BattleLinks::Tower().CheckHasInspireSkill(false)) return;
    const GameType type = CurrentGameType();
    // In the two city types the script animation runs first and the march follows two seconds
    // later; the other types march at once.
    if (type == GameType::RobCity || type == GameType::WorldMap_RobCity) {
        Fire("ShowRobCityStartFightAni");
        StartCoroutine(StartRobCityFight());
    } else {
        BattleLinks::Flow().StartMove(true, true, true);
    }
    FightTeam* team = FightTeam::Instance();
    if (team && !team->activeSkillList.empty()) Fire("ShowActiveSkills", true);
}

// Does nothing until it is given to StartCoroutine, as the arrival and the script binding do.
engine::Coroutine MainCamera::StartRobCityFight() {
    auto wait = engine::WaitForSeconds(2.0f);
    co_await wait;
    BattleLinks::Flow().StartMove(true, true, true);
}

// Jumps to the fight pose with the offset and rotation already in force; it sets no parameters,
// status or weather and starts no march.
void MainCamera::SwitchToFightView() {
    RW_PATCH(MainCamera, SwitchToFightView);
    bSwitchSoldierBagViewType = 0;
    DestroyFirstChild();
    averagePos = GetAveragePos();
    fightPos = averagePos + ViewOffset();
    engine::Transform* t = GetTransform();
    t->SetLocalPosition(fightPos);
    t->SetLocalRotation(FightRotation());
    if (engine::Transform* effect = EffectCamera()) effect->SetLocalRotation(t->LocalRotation());
}

// The status becomes Fighting even when start is false; start only decides about the march, which
// an inspire skill also holds back.
void MainCamera::SwitchFightViewNoAni(bool start) {
    RW_PATCH(MainCamera, SwitchFightViewNoAni, start);
    DestroyFirstChild();
    BattleLinks::Audio().StopMusic2();
    averagePos = GetAveragePos();
    fightPos = averagePos + ViewOffset();
    engine::Transform* t = GetTransform();
    t->SetLocalPosition(fightPos);
    t->SetLocalRotation(FightRotation());
    if (engine::Transform* effect = EffectCamera()) effect->SetLocalRotation(t->LocalRotation());
    if (GameCtrl* ctrl = GameCtrl::Instance()) ctrl->curGameStatus = GameCtrl::GameStatus::Fighting;
    if (start && !BattleLinks::Tower().CheckHasInspireSkill(false))
        BattleLinks::Flow().StartMove(false, true, true);
    P::LogFormat("MMMMMMMMMMMMMMMMMM----SwitchFightViewNoAni={0}", PositionText(t->Position()));
}

// Type 1 is the soldier-bag pose and type 2 the initial one, each placed in depth relative to the
// team's start. With teamInitPos.z at 10 and the default zoffset of 24.6, the bag pose gets z -6
// and the initial pose z -14.6. Without noAnim only the goal and the type are stored, and the
// physics steps make the move.
void MainCamera::SwitchSoldierBagView(std::int32_t bagViewType, bool noAnim) {
    RW_PATCH(MainCamera, SwitchSoldierBagView, bagViewType, noAnim);
    DestroyFirstChild();
    if (bagViewType == 2)
        initPos2 = Vector3{initPos.x, initPos.y, TeamInitZ() - zoffset};
    else if (bagViewType == 1)
        soldierBagPos.z = TeamInitZ() - 16.0f;
    bSwitchSoldierBagViewType = bagViewType;
    if (!noAnim) return;
    const bool bag = bagViewType == 1;
    const Vector3 pos = bag ? soldierBagPos : initPos2;
    const Quaternion rot = bag ? soldierBagQuaternion : initEulerQuaternion;
    engine::Transform* t = GetTransform();
    t->SetLocalPosition(pos);
    t->SetLocalRotation(rot);
    P::LogFormat("MMMMMMMMMMMMMMMMMM----SwitchFightViewNoAni noAnim={0}", PositionText(t->Position()));
    BattleLinks::UIControls().BattleArrayWindowShowView();
    if (engine::Transform* effect = EffectCamera()) {
        effect->SetLocalPosition(t->LocalPosition());
        effect->SetLocalEulerAngles(rot.EulerAngles());
    }
    if (bagViewType == 2) {
        BattleLinks::Presentation().AddWeatherEffect(false, true);
        InitCameraPos(false);
    }
    // The jump is complete, so no smooth move may follow it.
    bSwitchSoldierBagViewType = 0;
}

void MainCamera::OnSwitchSoldierBagViewBySmooth() {
    RW_PATCH(MainCamera, OnSwitchSoldierBagViewBySmooth);
    const bool bag = bSwitchSoldierBagViewType == 1;
    const Vector3 pos = bag ? soldierBagPos : initPos2;
    const Quaternion rot = bag ? soldierBagQuaternion : initEulerQuaternion;
    // This is a share of the way still left, so the camera slows as it nears the goal and arrival
    // needs a tolerance: at 0.1, a distance of 10 becomes 9, then 8.1.
    const float s = trackSpeed * mSpeedfactor * mSpeedDatatime;
    engine::Transform* t = GetTransform();
    t->SetLocalPosition(Vector3::Slerp(t->LocalPosition(), pos, s));
    t->SetLocalRotation(Quaternion::Slerp(t->LocalRotation(), rot, s));
    // Kept as the scripts know it: the rotation is tested against the fight rotation.
    if ((t->LocalPosition() - pos).SqrMagnitude() >= 0.01f ||
        !(Quaternion::Dot(t->LocalRotation(), fightQuaternion) < 1.0f))
        return;
    if (bag) BattleLinks::UIControls().BattleArrayWindowShowView();
    if (engine::Transform* effect = EffectCamera()) {
        effect->SetLocalPosition(t->LocalPosition());
        effect->SetLocalEulerAngles(rot.EulerAngles());
    }
    if (bSwitchSoldierBagViewType == 2) {
        BattleLinks::Presentation().AddWeatherEffect(false, true);
        InitCameraPos();
        FightTeam* team = FightTeam::Instance();
        if (team && team->isFromBattle()) {
            GameCtrl* ctrl = GameCtrl::Instance();
            // The window opens only once lastHideSoldierTime is reached: at 30 s with a limit of
            // 32 it stays as it is. The from-battle mark is cleared either way.
            if (!ctrl || engine::Time::GetTime() >= ctrl->lastHideSoldierTime)
                BattleLinks::UIControls().BattleArrayWindowShowView();
            team->SetisFromBattle(false);
        }
    }
    bSwitchSoldierBagViewType = 0;
}

void MainCamera::CameraRation() {
    RW_PATCH(MainCamera, CameraRation);
    if (IgnoreCameraRation()) return;
    fightQuaternion = Quaternion::Euler(45.0f, -24.0f, 0.0f);
    Quaternion goal = fightQuaternion;
    if (!StyleA()) {
        fightQuaternionH = Quaternion::Euler(45.0f, 0.0f, 0.0f);
        goal = fightQuaternionH;
    }
    engine::DORotateQuaternion(GetTransform(), goal, 0.2f);
    // The effect camera gets its own tween with the same goal and duration, so both finish the
    // turn together.
    if (engine::Transform* effect = EffectCamera()) engine::DORotateQuaternion(effect, goal, 0.2f);
}

bool MainCamera::IgnoreCameraRation() {
    RW_PATCH(MainCamera, IgnoreCameraRation);
    GameCtrl* ctrl = GameCtrl::Instance();
    // True means the rotation is left alone, which also covers a missing controller and any status
    // but Fighting.
    if (!ctrl || ctrl->curGameStatus != GameCtrl::GameStatus::Fighting) return true;
    const GameType type = ctrl->gameType();
    return type == GameType::SuperPVP || type == GameType::Record || type == GameType::PVP ||
           type == GameType::Babel;
}
