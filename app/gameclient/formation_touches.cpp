/*
 * Lets the Lua scripts arrange the formation by injected finger drags. Install registers the
 * calls, Prepare gives the slots trigger boxes and lays a recycle area, and the two drag calls
 * turn world points into screen points and queue them as touches. Prepare comes first, since the
 * drags aim at the boxes it adds. The state they share is the FightTeam instance: its slot
 * templates and its recycle area.
 */
#include "app/gameclient/formation_touches.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/flow/fight_team.h"
#include "battle/flow/grid_template.h"
#include "battle/units/i_ui_framework_links.h"
#include "battle/units/seam_operations.h"
#include "platform/base/debug_log.h"
#include "platform/base/layer_mask.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"
#include "script/lua/lua_env.h"
#include "script/lua/script_binder.h"
#include "script/zlua_mgr.h"

namespace {

// The battle window stands open while the demo arranges its formation.
class DemoWindow : public IUIFrameworkLinks {
public:
    std::optional<std::string> CurrentWindowId() override { return std::string("BattleWindow"); }
};

constexpr float kRecycleOffset = -9.0f;  // beside the formation's first column
constexpr float kAimHeight = 0.95f;      // the trigger boxes stand 1 high on their slots

// Without a parent the object stays at the scene root; with one, it takes its place relative to
// that parent.
engine::GameObject* Box(const std::string& name, engine::Transform* parent, int layer, engine::Vector3 size,
                        engine::Vector3 center) {
    engine::GameObject* go = engine::GameObject::Create(name);
    if (parent) go->GetTransform()->SetParent(parent, false);
    go->SetLayer(layer);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize(size);
    box->SetCenter(center);
    return go;
}

std::optional<engine::Vector2> ScreenOf(engine::Vector3 world) {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return std::nullopt;
    const engine::Vector3 p = camera->WorldToScreenPoint(world);
    return engine::Vector2{p.x, p.y};
}

// Slot ids count from 1, so id 49 reads index 48. An id out of range, an empty entry or a missing
// transform gives no point, which Queue turns into a skipped drag.
std::optional<engine::Vector3> SlotCentre(std::int32_t id) {
    const FightTeam* team = FightTeam::Instance();
    if (!team || id < 1 || static_cast<std::size_t>(id) > team->slotTemplate.size()) return std::nullopt;
    const GridTemplate* t = team->slotTemplate[static_cast<std::size_t>(id - 1)].get();
    if (!t || !t->transform) return std::nullopt;
    // Just under the top face of the trigger box: from a camera above the boxes the ray reaches
    // no other box first, however flat the view.
    return t->transform->Position() + engine::Vector3{0.0f, kAimHeight, 0.0f};
}

// Both ends are resolved before anything is queued, so a missing one never leaves a press without
// its release.
void Queue(std::optional<engine::Vector3> from, std::optional<engine::Vector3> to) {
    const std::optional<engine::Vector2> a = from ? ScreenOf(*from) : std::nullopt;
    const std::optional<engine::Vector2> b = to ? ScreenOf(*to) : std::nullopt;
    if (!a || !b) {
        engine::Debug::LogError("FormationTouches: no main camera or no such slot; the drag is skipped");
        return;
    }
    // A drag from (100, 200) to (300, 400) passes through (200, 300), so the finger is seen moving
    // between the slots before it reaches the target.
    const engine::Vector2 mid{(a->x + b->x) * 0.5f, (a->y + b->y) * 0.5f};
    engine::Input::QueueTouches({{0, *a, {}, engine::TouchPhase::Began}});
    engine::Input::QueueTouches({{0, mid, {}, engine::TouchPhase::Moved}});
    engine::Input::QueueTouches({{0, *b, {}, engine::TouchPhase::Moved}});
    // The finger lifts at the point the last move already reached, so the target has been dragged
    // over before the release.
    engine::Input::QueueTouches({{0, *b, {}, engine::TouchPhase::Ended}});
}

}  // namespace

void FormationTouches::Install() {
    // The static's initialiser runs once per process, so repeated calls add the setup only once;
    // the comma expression exists to give it a value.
    static const bool installed =
        (ZluaMgr::AddEnvSetup([](lua::LuaEnv& env) {
             env.Binder()
                 .Class<FormationTouches>()
                 .Static("Prepare", [] { Prepare(); })
                 .Static("Drag", [](std::int32_t from, std::int32_t to) { Drag(from, to); })
                 .Static("DragToRecycle", [](std::int32_t from) { DragToRecycle(from); });
         }),
         true);
    (void)installed;
}

void FormationTouches::Prepare() {
    FightTeam* team = FightTeam::Instance();
    if (!team) return;
    BattleLinks::SetUIFramework(std::make_shared<DemoWindow>());
    NoteSeamOwner<IUIFrameworkLinks, DemoWindow>();
    const int slotLayer = engine::LayerMask::NameToLayer("Slot");
    engine::Transform* first = nullptr;
    for (const std::shared_ptr<GridTemplate>& t : team->slotTemplate) {
        engine::Transform* box = t ? t->slotMeshColldierTran.Get() : nullptr;
        // Slots that already have a box are skipped, which makes a repeated call harmless: it
        // finds nothing to add and leaves `first` null.
        if (!box || box->GetComponent<engine::BoxCollider>()) continue;
        box->GetGameObject()->SetLayer(slotLayer);
        auto* collider = box->GetGameObject()->AddComponent<engine::BoxCollider>();
        collider->SetIsTrigger(true);
        collider->SetSize({4.0f, 1.0f, 4.0f});
        // Raising the centre by half the height stands the box on the slot, from 0 to 1 in local
        // y, so a point at kAimHeight falls inside it.
        collider->SetCenter({0.0f, 0.5f, 0.0f});
        if (!first) first = t->transform.Get();
    }
    if (!first) return;  // prepared before
    engine::Transform* array = team->tfArray.Get();
    // A recycle area the team already has is kept, and DragToRecycle then aims at that one.
    if (!team->recycle_2) {
        engine::GameObject* area = Box("Recycle_2", array, slotLayer, {4.0f, 1.0f, 4.0f}, {0.0f, 0.5f, 0.0f});
        // The world position is set after parenting, so the offset counts along world x: a first
        // slot at (3, 0, 5) puts the area at (-6, 0, 5).
        area->GetTransform()->SetPosition(first->Position() + engine::Vector3{kRecycleOffset, 0.0f, 0.0f});
        area->SetActive(false);
        team->recycle_2 = area;
    }
}

void FormationTouches::Drag(std::int32_t from, std::int32_t to) {
    Queue(SlotCentre(from), SlotCentre(to));
}

void FormationTouches::DragToRecycle(std::int32_t from) {
    const FightTeam* team = FightTeam::Instance();
    const engine::GameObject* area = team ? team->recycle_2.Get() : nullptr;
    // Only the area's transform is read, so it can be aimed at while still inactive. With no team
    // or no area the end point is empty and Queue logs and skips the drag.
    Queue(SlotCentre(from),
          area ? std::optional(area->GetTransform()->Position() + engine::Vector3{0.0f, kAimHeight, 0.0f})
               : std::nullopt);
}
