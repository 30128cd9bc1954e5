/*
 * Turns presses, drags and taps into turntable moves and table choices, and passes per-table calls
 * on to the tables. Update follows one press at a time: _OnMouseDown records where it began, later
 * frames feed movement to QunyingRotate, and _OnMouseUp decides between a drag's end and a tap.
 * Calls by table number go through Table, so a number without a table does nothing. The Lua half
 * reaches the scripts' hall table through one helper that turns each failure into a logged
 * fallback.
 */
#include "modes/troopflow/qunying_hall_ctrl.h"

#include <fmt/format.h>

#include <exception>

#include "foundation/patch/patch_hook.h"
#include "modes/troopflow/qunying_hero.h"
#include "modes/troopflow/qunying_rotate.h"
#include "modes/troopflow/qunying_table.h"
#include "platform/base/debug_log.h"
#include "platform/base/layer_mask.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/ui/event_system.h"
#include "script/lua/lua_env.h"
#include "script/lua/lua_exception.h"
#include "script/zlua_mgr.h"
#include "ui/framework/views/mesh_renderer_show_control.h"

namespace {

constexpr float kQunyingTapRay = 100.0f;

// The table "QunyingHallMgr" and its function `op`, or nil values.
lua::LuaRef QunyingHallTable() {
    // With no usable Lua environment the empty reference fails the callers' IsTable test, so they
    // need no check of their own.
    const lua::LuaEnv* env = ZluaMgr::Instance().LuaEnv();
    if (!env || env->IsDisposed()) return {};
    return env->Global(LuaQunyingHallMgr::kTable);
}

// QunyingHallMgr:op(args...) and its first result read as R; the fallback when the table or the
// function is missing or the call fails (reported).
template <class R, class... A>
R QunyingHallCall(std::string_view op, R fallback, A&&... args) {
    // The try also covers the lookups and the conversion of the result, so an exception from any
    // of them is logged here and does not reach the caller.
    try {
        const lua::LuaRef table = QunyingHallTable();
        if (!table.IsTable()) {
            engine::Debug::LogWarning(
                fmt::format("QunyingHallMgr.{}: the scripts have no QunyingHallMgr", op));
            return fallback;
        }
        const lua::LuaRef fn = table.Get(op);
        if (!fn.IsFunction()) {
            engine::Debug::LogWarning(fmt::format("QunyingHallMgr.{}: no such function", op));
            return fallback;
        }
        const lua::LuaRef result = fn.Call<lua::LuaRef>(table, std::forward<A>(args)...);
        // For bool the answer only means that the call went through; what the script returned is
        // dropped. UpdateHero and SetMat use this form because they have no result to read.
        if constexpr (std::is_same_v<R, bool>)
            return true;
        else
            return result.As<R>();
    } catch (const std::exception& e) {
        engine::Debug::LogError(fmt::format("QunyingHallMgr.{}: {}", op, e.what()));
    }
    return fallback;
}

// Touch 0 of this frame is over a UI element.
bool QunyingTouchOverUI() {
    return engine::Input::TouchCount() > 0 &&
           engine::EventSystem::IsPointerOverGameObject(engine::Input::GetTouch(0).fingerId);
}

}  // namespace

// The object holds no Lua reference, since every call looks the table up again; the test here only
// tells whether the scripts have the table at this moment.
std::shared_ptr<IQunyingHallMgr> LuaQunyingHallMgr::Bind() {
    if (!QunyingHallTable().IsTable()) return nullptr;
    return std::make_shared<LuaQunyingHallMgr>();
}

void LuaQunyingHallMgr::UpdateHero(engine::GameObject* go, std::int32_t heroId) {
    RW_PATCH(LuaQunyingHallMgr, UpdateHero, go, heroId);
    QunyingHallCall<bool>("UpdateHero", false, go, heroId);
}

std::string LuaQunyingHallMgr::GetTaiziMat(std::int32_t idx) {
    RW_PATCH(LuaQunyingHallMgr, GetTaiziMat, idx);
    return QunyingHallCall<std::string>("GetTaiziMat", std::string(), idx);
}

std::string LuaQunyingHallMgr::GetBaoshiMat(std::int32_t idx) {
    RW_PATCH(LuaQunyingHallMgr, GetBaoshiMat, idx);
    return QunyingHallCall<std::string>("GetBaoshiMat", std::string(), idx);
}

void LuaQunyingHallMgr::SetMat(MeshRendererShowControl* meshCtrl, std::int32_t idx, std::int32_t type) {
    RW_PATCH(LuaQunyingHallMgr, SetMat, meshCtrl, idx, type);
    QunyingHallCall<bool>("SetMat", false, meshCtrl, idx, type);
}

// The newest controller takes over the shared instance. qunyingHallMgr stays null when the scripts
// have no hall table yet, so its users must test it.
void QunyingHallCtrl::Awake() {
    RW_PATCH(QunyingHallCtrl, Awake);
    instance = engine::Ref<QunyingHallCtrl>(this);
    qunyingHallMgr = LuaQunyingHallMgr::Bind();
}

void QunyingHallCtrl::OnDestroy() {
    RW_PATCH(QunyingHallCtrl, OnDestroy);
    // Cleared only by its holder: if another controller has woken since, the instance is already
    // that one and must survive this destruction.
    if (instance.Get() == this) instance = nullptr;
}

// Works as a two-state machine on m_bClickDown. The frame of the press only records it, so
// dragging or releasing starts with the next frame at the earliest.
void QunyingHallCtrl::Update() {
    RW_PATCH(QunyingHallCtrl, Update);
    const engine::Vector3 pointer = engine::Input::MousePosition();
    if (!m_bClickDown) {
        const bool press = engine::Input::GetMouseButtonDown(0) ||
                           (engine::Input::TouchCount() > 0 &&
                            engine::Input::GetTouch(0).phase == engine::TouchPhase::Began);
        if (!press) return;
        // A touch that begins on the UI never sets m_bClickDown, so its later movement does not
        // turn the table; it only ends a drag that may be under way.
        const bool overUI = QunyingTouchOverUI();
        if (!overUI) {
            m_bClickDown = true;
            _OnMouseDown();
        }
        if (overUI)
            if (QunyingRotate* rotate = QunyingRotate::instance.Get()) rotate->DragEnd();
        return;
    }
    if (engine::Input::TouchCount() == 0) {
        m_bClickDown = false;
        _OnMouseUp();
        return;
    }
    // Movement is tested against the press point but handed on as the step since the last handled
    // position. Pressed at x 300 and moved to 280, then 250, the turntable gets 20, then 30;
    // leftward movement is positive.
    if (pointer != m_vClickPos) {
        if (QunyingRotate* rotate = QunyingRotate::instance.Get()) rotate->DragStart(dragVect.x - pointer.x);
        dragVect = pointer;
    }
}

// Starts each press with no table chosen and the turntable halted. dragVect starts at the press
// point, so the first drag step is measured from there.
void QunyingHallCtrl::_OnMouseDown() {
    RW_PATCH(QunyingHallCtrl, _OnMouseDown);
    m_oCurQunyingTable = nullptr;
    m_bHitTable = false;
    if (QunyingRotate* rotate = QunyingRotate::instance.Get()) rotate->isStop = true;
    m_vClickPos = engine::Input::MousePosition();
    dragVect = m_vClickPos;
}

void QunyingHallCtrl::_OnMouseUp() {
    RW_PATCH(QunyingHallCtrl, _OnMouseUp);
    const engine::Vector3 pointer = engine::Input::MousePosition();
    // Only the end point counts: a finger that wandered off and was lifted exactly where it was
    // pressed is still a tap.
    if (pointer != m_vClickPos) {
        if (QunyingRotate* rotate = QunyingRotate::instance.Get()) rotate->DragEnd();
        return;
    }
    engine::Camera* cam = camera.Get();
    if (!cam) return;
    engine::RaycastHit hit;
    // Only colliders on the "QunyingTable" layer are hit, so other scenery in front of a table
    // does not block the tap.
    if (!engine::Physics::Raycast(cam->ScreenPointToRay(pointer), hit, kQunyingTapRay,
                                  engine::LayerMask::GetMask({"QunyingTable"})) ||
        !hit.collider)
        return;
    // The components are looked for on the parent of the object hit, so each collider must be a
    // direct child of its table or hero.
    engine::Transform* parent = hit.collider->GetTransform()->Parent();
    if (!parent) return;
    QunyingTable* chosen = parent->GetGameObject()->GetComponent<QunyingTable>();
    if (!chosen) {
        // A tap on a hero counts as a tap on its table, but only while that table has a heroId;
        // otherwise nothing is chosen.
        QunyingHero* hero = parent->GetGameObject()->GetComponent<QunyingHero>();
        QunyingTable* table = hero ? hero->oQunyingTable.Get() : nullptr;
        if (table && table->heroId != 0) chosen = table;
    }
    if (!chosen) return;
    // Stored before OnSelect, so code run by it already finds the table through CurTable;
    // m_bHitTable is still false during that call.
    m_oCurQunyingTable = engine::Ref<QunyingTable>(chosen);
    chosen->OnSelect();
    m_bHitTable = true;
}

// With five tables, 1 gives element 0 and 5 gives element 4, while 0 and 6 give null. An empty
// slot in the list gives null as well, so callers must test the result.
QunyingTable* QunyingHallCtrl::Table(std::int32_t tableIdx) const {
    if (tableIdx < 1 || tableIdx > static_cast<std::int32_t>(tableList.size())) return nullptr;
    return tableList[static_cast<std::size_t>(tableIdx - 1)].Get();
}

QunyingTable* QunyingHallCtrl::CurTable() const {
    return m_oCurQunyingTable.Get();
}

void QunyingHallCtrl::SetCameraActive(bool b) {
    RW_PATCH(QunyingHallCtrl, SetCameraActive, b);
    if (engine::Camera* cam = camera.Get()) cam->GetGameObject()->SetActive(b);
}

void QunyingHallCtrl::SetTableDetail(std::int32_t tableIdx, std::int32_t heroId, std::int64_t startTime,
                                     std::int32_t level, std::int32_t exp) {
    RW_PATCH(QunyingHallCtrl, SetTableDetail, tableIdx, heroId, startTime, level, exp);
    if (QunyingTable* t = Table(tableIdx)) t->Init(tableIdx, heroId, startTime, level, exp);
}

// Asks every table in the list, not just the chosen one, and skips empty slots.
void QunyingHallCtrl::SwitchTable() {
    RW_PATCH(QunyingHallCtrl, SwitchTable);
    for (const auto& t : tableList)
        if (t) t->CheckToCurTable();
}

void QunyingHallCtrl::SetHeroSlider(std::int32_t tableIdx, std::int32_t lv, std::int32_t leadExp,
                                    std::int32_t sumExp, bool isLimit) {
    RW_PATCH(QunyingHallCtrl, SetHeroSlider, tableIdx, lv, leadExp, sumExp, isLimit);
    if (QunyingTable* t = Table(tableIdx)) t->SetHeroSlider(lv, leadExp, sumExp, isLimit);
}

void QunyingHallCtrl::SetCircular(std::int32_t tableIdx, bool clear) {
    RW_PATCH(QunyingHallCtrl, SetCircular, tableIdx, clear);
    if (QunyingTable* t = Table(tableIdx)) t->SetCircular(clear);
}

void QunyingHallCtrl::PlayUpEff(std::int32_t tableIdx) {
    RW_PATCH(QunyingHallCtrl, PlayUpEff, tableIdx);
    if (QunyingTable* t = Table(tableIdx)) t->PlayUpEff();
}

void QunyingHallCtrl::PlayTableUpEff(std::int32_t tableIdx) {
    RW_PATCH(QunyingHallCtrl, PlayTableUpEff, tableIdx);
    // Ends in the same table call as PlayUpEff, so a change to that effect shows through both
    // names.
    if (QunyingTable* t = Table(tableIdx)) t->PlayUpEff();
}

void QunyingHallCtrl::PlayShangzhenEff(std::int32_t tableIdx) {
    RW_PATCH(QunyingHallCtrl, PlayShangzhenEff, tableIdx);
    if (QunyingTable* t = Table(tableIdx)) t->PlayShangzhenEff();
}

void QunyingHallCtrl::PlayXiazhenEff(std::int32_t tableIdx) {
    RW_PATCH(QunyingHallCtrl, PlayXiazhenEff, tableIdx);
    if (QunyingTable* t = Table(tableIdx)) t->PlayXiazhenEff();
}

void QunyingHallCtrl::PlayCollectionEff(std::int32_t tableIdx) {
    RW_PATCH(QunyingHallCtrl, PlayCollectionEff, tableIdx);
    if (QunyingTable* t = Table(tableIdx)) t->PlayCollectionEff();
}

void QunyingHallCtrl::PlayIncreaseCount(std::int32_t tableIdx, const std::string& str) {
    RW_PATCH(QunyingHallCtrl, PlayIncreaseCount, tableIdx, str);
    if (QunyingTable* t = Table(tableIdx)) t->PlayIncreaseCount(str);
}

void QunyingHallCtrl::SetDragModelVisible(bool isVisible) {
    RW_PATCH(QunyingHallCtrl, SetDragModelVisible, isVisible);
    if (engine::GameObject* m = dragModel.Get()) m->SetActive(isVisible);
}
