/*
 * Floats a clickable icon over a building once a set time has passed since its receive time.
 * UpdateReceiveTime stores time and level and runs CheckBuildingRes, which either marks the tip
 * ready or arms a countdown that OnUpdata runs down before checking again. CheckShow joins that
 * readiness with the camera's zoom type and the parent's flag, and applies the result when it
 * changes. OnDestroy releases the icon's object and has to be called for that. TimeOutUtils is a
 * smaller countdown that flags a collectable building and switches its item through the manager.
 */
#include "city/building_res_tips.h"

#include "battle/units/battle_links.h"
#include "battle/units/i_audio_links.h"
#include "city/building_res_tips_mgr.h"
#include "city/city_build_manager.h"
#include "city/city_text_parse.h"
#include "config/generated/records/buildings.h"
#include "config/generated/records/worldMapRes.h"
#include "foundation/mono/timer_service.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "util/asset_utility.h"
#include "util/p.h"
#include "util/ui_widget.h"
#include "worldmap/core/map/map_camera_controller.h"
#include "worldmap/core/map_constant.h"
#include "worldmap/elements/base/net_element_data_base.h"

BuildingResTips::BuildingResTips(engine::GameObject* tipsPrefab, engine::Transform* follow,
                                 const std::shared_ptr<NetElementDataBase>& Data,
                                 const std::function<void()>& OnTipsClick)
    : m_self(std::make_shared<BuildingResTips*>(this)) {
    RW_PATCH_CTOR(BuildingResTips, tipsPrefab, follow, Data, OnTipsClick);
    // 1. the starting values (the field initialisers)
    // 2. the icon path, and with it the resource id
    const std::optional<std::string> iconPath = GetResTipsPrefabPath(Data.get());
    // 3. the zoom types of the kind
    AddOperationDicByType(Data ? Data->ElementType() : SceneElementType::DefualtThings);
    // 4. ids, target, the instance (hidden like the tip), handler and data
    BuildingId = Data ? Data->Id() : -1;
    FollowTarget = follow;
    if (tipsPrefab) {
        engine::GameObject* made = engine::Object::Instantiate(tipsPrefab);
        made->SetActive(IsShow);
        m_ResTips = made;
        m_ResWidget = made->GetComponent<UIWidget>();
    } else {
        P::LogError("resource tip template is not set (building " + std::to_string(BuildingId) + ")");
    }
    CallBack = OnTipsClick;
    m_Data = Data;
    // 5. the widget
    UIWidget* widget = m_ResWidget.Get();
    // Without an instance or a widget the tip keeps its data but gets no click listener, show time
    // or icon.
    if (!m_ResTips.Get() || !widget) return;
    const bool village = m_Data && m_Data->ElementType() == SceneElementType::Village;
    widget->SetScale(kScaleEntry, village ? 2.0f : 1.5f);
    const worldMapRes* res = m_Data ? m_Data->ResCfg() : nullptr;
    widget->SetFollowTargetOffSet(
        kFollowEntry, res ? engine::Vector3{res->tipsOffsetX, res->tipsOffsetY, 0.0f} : engine::Vector3{});
    // The listener holds only a weak link to m_self, so a click that arrives after the tip is
    // freed finds nothing to call.
    widget->AddClickListener(
        kButtonEntry,
        [weak = std::weak_ptr<BuildingResTips*>(m_self)] {
            if (auto self = weak.lock()) (*self)->OnClick();
        },
        true);
    // Reads m_Data, so it has to come after step 4.
    AskShowTime();
    if (iconPath) {
        // The sprite may arrive after OnDestroy while this tip still lives, so the handler checks
        // m_ResTips as well as the weak link.
        widget->SetSprite(
            kIconEntry, *iconPath,
            [weak = std::weak_ptr<BuildingResTips*>(m_self)] {
                auto self = weak.lock();
                if (self && (*self)->m_ResTips.Get()) (*self)->CheckShow();
            },
            true, ImageFormatType::png);
    }
}

BuildingResTips::~BuildingResTips() = default;

void BuildingResTips::AskShowTime() {
    RW_PATCH(BuildingResTips, AskShowTime);
    const buildings* row = m_Data ? m_Data->Config() : nullptr;
    ICityMgr* scripts = CityBuildManagerFactory::LuaCityMgr();
    // With no config row or no script manager the earlier show time stays in force.
    if (row && scripts) m_showTipsTime = scripts->GetShowTipsTime(row->Id, m_Data->level());
}

std::int32_t BuildingResTips::BrokenVillageResId() const {
    RW_PATCH(BuildingResTips, BrokenVillageResId);
    return m_Data ? m_Data->brokenVillageResId : 0;
}

void BuildingResTips::SetParentIsShow(bool value) {
    RW_PATCH(BuildingResTips, SetParentIsShow, value);
    m_ParentShow = value;
    CheckShow();
}

bool BuildingResTips::GetCanOperation() const {
    RW_PATCH(BuildingResTips, GetCanOperation);
    const MapCameraController* camera = MapCameraController::Instance();
    if (!camera) return false;
    // A zoom type without an entry counts as not allowed, the same as an entry set to false.
    const auto found = OperationDic.find(camera->CurZoomType());
    return found != OperationDic.end() && found->second;
}

void BuildingResTips::CheckShow() {
    RW_PATCH(BuildingResTips, CheckShow);
    const bool show = GetCanOperation() && ParentIsShow() && m_isShowRes;
    // The follow target and the active state are touched only on a change, so callers may run this
    // as often as they like.
    if (show == IsShow) return;
    IsShow = show;
    if (UIWidget* widget = m_ResWidget.Get()) {
        if (!show)
            widget->SetFollowTarget(kFollowEntry, nullptr);
        else if (engine::Transform* target = FollowTarget.Get())
            widget->SetFollowTarget(kFollowEntry, target);
    }
    if (engine::GameObject* go = m_ResTips.Get()) go->SetActive(IsShow);
}

std::int32_t BuildingResTips::SoundOf(std::int32_t resId) {
    RW_PATCH_STATIC(BuildingResTips, SoundOf, resId);
    // The sound ids do not follow the order of the resource ids: 8 gives 200009, but 9 gives
    // 200007. Other ids, including unknown ones, share 200006.
    switch (resId) {
        case 8:
            return 200009;
        case 9:
            return 200007;
        case 10:
            return 200008;
        default:
            return 200006;
    }
}

void BuildingResTips::OnClick() {
    RW_PATCH(BuildingResTips, OnClick);
    // A click while the camera is moving is dropped before both the sound and the handler.
    if (const MapCameraController* camera = MapCameraController::Instance(); camera && camera->IsCurMove())
        return;
    BattleLinks::Audio().Play(SoundOf(m_ResId), kSoundVolume, nullptr);
    if (CallBack) {
        const std::function<void()> handler = CallBack;  // the handler may release this tip
        handler();
    }
}

void BuildingResTips::SetParent(engine::Transform* parent) {
    RW_PATCH(BuildingResTips, SetParent, parent);
    // Sets the flag without applying it; the visibility follows at the next CheckShow.
    m_ParentShow = true;
    if (engine::GameObject* go = m_ResTips.Get()) go->GetTransform()->SetParent(parent, false);
}

void BuildingResTips::UpdateReceiveTime(std::int64_t time, std::int32_t level) {
    RW_PATCH(BuildingResTips, UpdateReceiveTime, time, level);
    // The same time and level need no new check. A broken-village resource id above 0 is the
    // exception: each call then goes on to CheckBuildingRes, which finds the tip not ready and
    // hides it.
    if (time == m_receiveTime && level == m_level && BrokenVillageResId() <= 0) return;
    m_receiveTime = time;
    m_level = level;
    const buildings* row = m_Data ? m_Data->Config() : nullptr;
    ICityMgr* scripts = CityBuildManagerFactory::LuaCityMgr();
    // Refreshed for the new level before the check below, which compares the elapsed time with it.
    if (row && scripts) m_showTipsTime = scripts->GetShowTipsTime(row->Id, level);
    CheckBuildingRes();
}

void BuildingResTips::CheckBuildingRes() {
    RW_PATCH(BuildingResTips, CheckBuildingRes);
    bool ready = false;
    // No server time yet (the timer service not started): nothing is ready.
    const TimerService* timer = TimerService::Inst();
    if (timer && m_receiveTime != 0 && m_level > 0 && BrokenVillageResId() < 1) {
        // Milliseconds to whole seconds, rounded down. With a show time of 60, 59999 ms elapsed
        // gives 59 and arms the countdown, while 60000 ms gives 60 and the tip is ready.
        const std::int64_t elapsed = (timer->serverTime() - m_receiveTime) / 1000;
        // Armed with the whole show time, not with what is left of it.
        if (elapsed < m_showTipsTime) SetdeltaTime(static_cast<float>(m_showTipsTime));
        ready = elapsed >= m_showTipsTime;
    }
    m_isShowRes = ready;
    CheckShow();
}

void BuildingResTips::SetdeltaTime(float seconds) {
    RW_PATCH(BuildingResTips, SetdeltaTime, seconds);
    // Replaces a countdown already running instead of adding to it.
    m_deltaTime = seconds;
    m_isStart = true;
}

void BuildingResTips::OnUpdata() {
    RW_PATCH(BuildingResTips, OnUpdata);
    if (!m_isStart) return;
    // Runs on frame time, while the check it leads to uses server time; the countdown only decides
    // when to look, not whether the tip is ready.
    m_deltaTime -= engine::Time::DeltaTime();
    if (m_deltaTime > 0.0f) return;
    CheckBuildingRes();
    m_isStart = false;  // also when the check has just armed it again
}

void BuildingResTips::OnDestroy() {
    RW_PATCH(BuildingResTips, OnDestroy);
    // The widget lets go of its follow target before its object is destroyed.
    if (UIWidget* widget = m_ResWidget.Get()) widget->SetFollowTarget(kFollowEntry, nullptr);
    if (engine::GameObject* go = m_ResTips.Get()) {
        go->SetActive(IsShow);
        engine::Object::Destroy(go);
    }
    m_isStart = false;
    // A null reference here also tells a late icon handler to do nothing.
    m_ResTips = nullptr;
    m_ResWidget = nullptr;
    IsShow = false;
    m_receiveTime = -1;
    // Level -1 fails the m_level > 0 test, so a later CheckBuildingRes cannot make the tip ready
    // again.
    m_level = -1;
    CallBack = nullptr;
}

std::optional<std::string> BuildingResTips::GetResTipsPrefabPath(const ElementDataBase* Data) {
    RW_PATCH(BuildingResTips, GetResTipsPrefabPath, Data);
    const buildings* row = Data ? Data->Config() : nullptr;
    // An icon of "0" means the building has none, and m_ResId then keeps its earlier value.
    // Otherwise this call also sets the id from which OnClick picks its sound, so it does more
    // than build a path.
    if (!row || row->resTipsIcon == "0") return std::nullopt;
    m_ResId = CityTextParse::BuildingResourceId(*row);
    return std::string(kIconFolder) + row->resTipsIcon;
}

void BuildingResTips::AddOperationDicByType(SceneElementType type) {
    RW_PATCH(BuildingResTips, AddOperationDicByType, type);
    // A village tip may show at three zoom types, other kinds at InternalExtra alone.
    // GetCanOperation treats the types left out as not allowed.
    if (type == SceneElementType::Village) {
        TipsType = kVillageTips;
        for (std::int32_t zoom : {MapConstant::InternalExtra, MapConstant::Internal, MapConstant::Territory})
            OperationDic[zoom] = true;
        return;
    }
    OperationDic[MapConstant::InternalExtra] = true;
}

// ---- TimeOutUtils

void TimeOutUtils::CheckCityRes() {
    RW_PATCH(TimeOutUtils, CheckCityRes);
    const buildings* row = m_Data ? m_Data->Config() : nullptr;
    // Only raises the flag; a row that is missing or not collectable leaves it as it was.
    if (row && row->isCollect) m_HasCityRes = true;
}

void TimeOutUtils::SetdeltaTime(float seconds) {
    RW_PATCH(TimeOutUtils, SetdeltaTime, seconds);
    m_deltaTime = seconds;
    isStart = true;
}

void TimeOutUtils::Call() {
    RW_PATCH(TimeOutUtils, Call);
    // One shot: when the time runs out the building is checked once, and Call then does nothing
    // until SetdeltaTime arms it again.
    if (!isStart) return;
    m_deltaTime -= engine::Time::DeltaTime();
    if (m_deltaTime > 0.0f) return;
    CheckCityRes();
    isStart = false;
}

bool TimeOutUtils::GetCanOperation() const {
    RW_PATCH(TimeOutUtils, GetCanOperation);
    const MapCameraController* camera = MapCameraController::Instance();
    if (!camera) return false;
    const auto found = OperationDic.find(camera->CurZoomType());
    return found != OperationDic.end() && found->second;
}

void TimeOutUtils::OnUpdata() {
    RW_PATCH(TimeOutUtils, OnUpdata);
    Call();
}

void TimeOutUtils::SetShowCityRes(bool value) {
    RW_PATCH(TimeOutUtils, SetShowCityRes, value);
    // Compared with the value last asked for, not with the object's real state. That value is
    // stored even when the zoom type kept the object off or no item was found, so asking for the
    // same value again changes nothing.
    if (value == m_ShowCityRes) return;
    if (m_Data && m_Data->Id() > 0) {
        BuildingResTipsMgr* mgr = BuildingResTipsMgr::Instance();
        if (engine::GameObject* go = mgr ? mgr->Item(m_Data->Id(), false) : nullptr)
            go->SetActive(value && GetCanOperation());
    }
    m_ShowCityRes = value;
}
