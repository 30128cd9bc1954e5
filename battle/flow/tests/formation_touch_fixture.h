#pragma once
// The formation's touch input in a scene: the formation of formation_fixture.h with its trigger
// boxes on the "Slot" layer, the battle ground on "WorldObj", the two recycle areas and the bag's
// pseudo slot, a main camera looking straight down, and the fixture "MessageManager": every
// message the formation sends goes through a real Lua VM, which records its name and the
// math.type (or type) and value of each argument.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/flow/fight_team.h"
#include "battle/flow/grid_template.h"
#include "battle/flow/slot.h"
#include "battle/flow/slot_model.h"
#include "battle/flow/tests/formation_fixture.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/math/quaternion.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"
#include "script/zlua_mgr.h"
#include "util/fast_layer_mask.h"

namespace touch_test {

inline constexpr int kWorldObjLayer = 12;
inline constexpr int kSlotLayer = 13;
inline constexpr int kBoxLayer = 15;

// Records each message the formation sends as "name(type:value,...)" inside the real Lua VM.
class MessageManager {
public:
    static constexpr const char* kRecorder = R"lua(
Formation = { typed = {} }
function Formation.Record(id, args)
  local parts = {}
  for i = 1, #args do
    local a = args[i]
    parts[#parts + 1] = (math.type(a) or type(a)) .. ":" .. tostring(a)
  end
  Formation.typed[#Formation.typed + 1] = id .. "(" .. table.concat(parts, ",") .. ")"
end
function Formation.Take()
  local all = table.concat(Formation.typed, " ")
  Formation.typed = {}
  return all
end
)lua";

    MessageManager() {
        ZluaMgr::Instance().LuaEnv()->DoString(kRecorder, "formation messages");
        hook = Rw::Patch::Registry::Instance().Find("ZluaMgr", "FirLuaMsg");
        hook->Set<void(ZluaMgr*, std::string_view, std::span<const lua::LuaRef>)>(
            [](ZluaMgr* mgr, std::string_view id, std::span<const lua::LuaRef> args) {
                // The saves' and the figures' own notices are not the formation's.
                if (id == "TeamDataSaved" || id == "NoticeDead") return;
                FireScriptMessage(mgr->LuaEnv()->Global("Formation.Record"), id, args);
            });
    }
    ~MessageManager() { hook->Clear(); }
    // The messages since the last Take, in order, joined by " ".
    std::string Take() {
        return ZluaMgr::Instance().LuaEnv()->DoString("return Formation.Take()", "take")[0].As<std::string>();
    }

private:
    Rw::Patch::SlotBase* hook = nullptr;
};

class TouchFixture : public formation_test::FormationFixture {
protected:
    TouchFixture() {
        auto& patches = Rw::Patch::Registry::Instance();
        patches.Find("FastLayerMask", "Slot_LayerValue")->Set<int(FastLayerMask*)>([](FastLayerMask*) {
            return kSlotLayer;
        });
        patches.Find("FastLayerMask", "WorldObj_LayerValue")->Set<int(FastLayerMask*)>([](FastLayerMask*) {
            return kWorldObjLayer;
        });
        patches.Find("FastLayerMask", "Box_LayerValue")->Set<int(FastLayerMask*)>([](FastLayerMask*) {
            return kBoxLayer;
        });
        for (int id = 1; id <= 49; ++id) {
            formation.Template(id).slotMeshColldierTran->GetGameObject()->SetLayer(kSlotLayer);
            formation.Template(id).slotMeshColldierTran->GetGameObject()->SetName("triggerBox");
        }
        engine::GameObject* ground = engine::GameObject::Create("ground");
        ground->SetLayer(kWorldObjLayer);
        auto* floor = ground->AddComponent<engine::BoxCollider>();
        floor->SetSize({1000.0f, 1.0f, 1000.0f});
        floor->SetCenter({0.0f, -0.5f, 0.0f});
        team->recycle = Area("Recycle", -10.0f);
        team->recycle_2 = Area("Recycle_2", -20.0f);
        team->withdrawArea = Area("WithdrawArea", -30.0f);
        // The bag's pseudo slot: a model root and a trigger box "9999".
        engine::GameObject* bag = engine::GameObject::Create("Pos9999");
        bag->GetTransform()->SetPosition({0.0f, 0.0f, 40.0f});
        engine::GameObject* bagModel = engine::GameObject::Create("model");
        bagModel->SetTag("model");
        bagModel->GetTransform()->SetParent(bag->GetTransform(), false);
        bagModel->AddComponent<SlotModel>();
        engine::GameObject* bagSlot = engine::GameObject::Create("9999");
        bagSlot->GetTransform()->SetParent(bag->GetTransform(), false);
        bagSlot->AddComponent<::Slot>();
        team->dragIconPos = bag;
        team->allowClick = true;
        team->curGuan = 10;
        engine::GameObject* eye = engine::GameObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        camera = eye->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(400.0f);
        eye->GetTransform()->SetPosition({100.0f, 50.0f, 0.0f});
        eye->GetTransform()->SetRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
        engine::Input::Reset();
        messages.Take();
    }
    ~TouchFixture() override {
        auto& patches = Rw::Patch::Registry::Instance();
        for (const char* name : {"Slot_LayerValue", "WorldObj_LayerValue", "Box_LayerValue"})
            patches.Find("FastLayerMask", name)->Clear();
        engine::Input::Reset();
    }

    // An area on the slot layer at x, hidden as at rest.
    engine::GameObject* Area(const std::string& name, float x) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetLayer(kSlotLayer);
        go->GetTransform()->SetPosition({x, 0.0f, 0.0f});
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetSize({4.0f, 1.0f, 4.0f});
        box->SetCenter({0.0f, 0.5f, 0.0f});
        go->SetActive(false);
        return go;
    }
    // The pointer over a world point, over a slot's centre or over an area.
    void PointAt(engine::Vector3 world) {
        engine::Input::SetMousePosition(camera->WorldToScreenPoint(world));
    }
    void PointAtSlot(int id) { PointAt(formation.Template(id).transform->Position()); }
    void PointAt(engine::GameObject* area) { PointAt(area->GetTransform()->Position()); }

    // A unit with its figures (the pool answers at once).
    void Place(int id, std::int32_t tid, std::int32_t lv) {
        formation.ModelOf(id).InitModels(tid, 0, false, lv, 1, 1, 1, 0, nullptr, false);
        formation.SlotOf(id).SetStatus(formation_test::kHasModel);
    }
    // Press over one slot, one drag frame and the release over another point.
    void Gesture(int from, engine::Vector3 to) {
        PointAtSlot(from);
        team->_OnMouseDown();
        PointAt(to);
        team->_OnMouseDrag();
        team->_OnMouseUp();
    }
    void Gesture(int from, int to) { Gesture(from, formation.Template(to).transform->Position()); }
    struct Unit {
        std::int32_t tid, lv, status;
        bool operator==(const Unit&) const = default;
    };
    Unit UnitAt(int id) {
        return {formation.ModelOf(id).modelTid, formation.ModelOf(id).modelLv, Status(id)};
    }
    SlotModel& BagModel() {
        return *team->dragIconPos->GetTransform()->Find("model")->GetComponent<SlotModel>();
    }

    MessageManager messages;
    engine::Camera* camera = nullptr;
};

}  // namespace touch_test
