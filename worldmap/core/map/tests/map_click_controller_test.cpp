// Map clicks: injected touches on real entity models under the map camera, the listeners and
// conditions, the edit object, and what the scripts' "MapEventMgr" is told in a real Lua VM.

#include <gtest/gtest.h>

#include "foundation/patch/patch_hook.h"

#include <memory>
#include <string>

#include "platform/base/layer_mask.h"
#include "platform/input/input.h"
#include "platform/math/quaternion.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"
#include "worldmap/core/map/tests/map_fixture.h"

namespace map_test {
namespace {

using Entity = WorldMapSystem::SceneEntityBase;

// Follows a tap from a pixel to everyone who hears of it. The fixture looks straight down with an
// orthographic camera, a tap is projected from a world point and queued as touches, and the click
// controller decides whether the entity under it accepts. Results are written down by the entity,
// by C++ handlers, by the city link and by this Lua table. Reading the entity's or the table's
// record also empties it, so an expectation covers just what happened since the last read, and
// several tests read once merely to discard earlier entries.
inline const char* const kEventsRecorder = R"(
events = {}
MapEventMgr = {}
function MapEventMgr:OnMapItemClick(kind, entity, config)
  events[#events + 1] = "item " .. kind .. " " .. entity.Path .. " " .. (config and config.Id or "none")
end
function MapEventMgr:OnScreenClickEvent() events[#events + 1] = "screen" end
function Events() local s = table.concat(events, "; ") events = {} return s end
)";

// An entity that writes down its click and edit calls.
class ClickEntity : public TestEntity {
public:
    using TestEntity::TestEntity;
    // Records the call, then runs the base version, which the script patch test needs: a patch on
    // the base class is reached only through this call.
    void OnTouchClick() override {
        calls += "touch ";
        TestEntity::OnTouchClick();
    }
    // Entering and leaving edit mode are only written down, the base versions do not run.
    void InEditable() override { calls += "in "; }
    void OutEditable() override { calls += "out "; }
    // Hands over the record and starts a new one: "touch in " comes back as "touch in". The
    // explicit clear is needed because a moved-from string has no guaranteed content, and the
    // empty check because removing the last character of an empty string is undefined.
    std::string Take() {
        std::string all = std::move(calls);
        calls.clear();
        if (!all.empty()) all.pop_back();
        return all;
    }
    std::string calls;
};

// A condition that returns false refuses the click. Being a plain function, it can be wrapped once
// to add it and again to remove it, and both wrappers name the same target.
bool Refuse(Entity*) {
    return false;
}

// The map camera as the clicks read it.
class TestClickCamera : public IMapClickCamera {
public:
    // Tests change these answers between taps. The defaults of level 0, no state bits and no
    // movement let a click through.
    std::int32_t CurZoomLevel() const override { return level; }
    std::int32_t StateBits() const override { return bits; }
    bool IsCurMove() const override { return moving; }
    std::int32_t level = 0;
    std::int32_t bits = 0;
    bool moving = false;
};

// The city link: inner-city clicks allowed or not, cancels written down.
class TestCityLinks : public IWorldMapCityLinks {
public:
    // Entries pile up until a test clears them, and "(obj)" marks the calls made with the flag
    // set.
    void CancelScreenClick(bool isCancelObj) override { cancels += isCancelObj ? "cancel(obj) " : "cancel "; }
    bool IsDisableMoveState(const Entity&) override { return disabled; }
    bool disabled = false;
    std::string cancels;
};

class MapClickControllerTest : public MapFixture {
protected:
    MapClickControllerTest() {
        // The layers must have their names, and the camera must exist, before the dispatcher is
        // first asked for at the end of this constructor: its mask and its world camera are both
        // checked against them.
        engine::LayerMask::SetLayerName(8, "WorldMap");
        engine::LayerMask::SetLayerName(9, "WorldMapUI");
        engine::Input::Reset();
        engine::GameObject* eye = engine::GameObject::Create("MapCamera");
        camera = eye->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(20.0f);
        eye->GetTransform()->SetPosition({0.0f, 50.0f, 0.0f});
        // Turned to face straight down from a height of 50. With an orthographic view the rays run
        // parallel, so a tap meets the tallest box at that spot first, wherever it lies on the
        // screen.
        eye->GetTransform()->SetRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
        city = std::make_shared<TestCityLinks>();
        WorldMapLinks::SetCity(city);
        ZluaMgr::Instance().LuaEnv()->DoString(kEventsRecorder, "events recorder");
        // The id that the scripts report back for a clicked item.
        row.Id = 4401;
        clicks().SetCamera(&cameraState);
        touch = clicks().TouchData();
    }
    // The city link, the input queue and the layer names are shared by the whole process, so each
    // is put back for the next test.
    ~MapClickControllerTest() override {
        WorldMapLinks::SetCity(nullptr);
        engine::Input::Reset();
        engine::LayerMask::ResetProjectLayers();
    }
    static MapClickController& clicks() { return MapClickController::Instance(); }

    // A shown and loaded entity of the kind whose model is a box under the map's layer.
    std::unique_ptr<ClickEntity> Shown(std::int32_t hashId, SceneElementType kind,
                                       engine::Vector2Int grid = {3, 4}, float height = 1.0f) {
        auto entity = std::make_unique<ClickEntity>(transform);
        auto data = std::make_shared<NetElementDataBase>();
        data->SetId(hashId);
        data->SetConfig(&row);
        data->SetWorldMapResId(kFortRes);
        data->SetElementType(kind);
        // Any event type but None will do here, since an entity without one refuses clicks.
        data->SetEventType(static_cast<SceneEventType>(1));
        entity->Init(data);
        entity->SetGridPos(grid);
        entity->InitData(false);
        entity->OnShow(root.Get());
        // The model is loaded over these frames, and the lines below need it for the layer and the
        // collider.
        Frames(2);
        engine::GameObject* model = entity->Entity()->Obj();
        // Layer 8 is in the dispatcher's mask. Without the layer and a collider the tap's ray
        // would pass the model by.
        model->SetLayer(8);
        model->AddComponent<engine::BoxCollider>()->SetSize({1.0f, height, 1.0f});
        return entity;
    }
    // A tap (down and up) over a world point.
    void Tap(engine::Vector3 world) {
        // Converts the world point with the same camera the dispatcher uses, so the ray cast from
        // this pixel comes back to that point.
        const engine::Vector3 p = camera->WorldToScreenPoint(world);
        engine::Input::QueueTouches({{0, {p.x, p.y}, {}, engine::TouchPhase::Began}});
        // Down and up are queued separately so that they arrive in different frames, and the three
        // frames run cover both with one to spare.
        engine::Input::QueueTouches({{0, {p.x, p.y}, {}, engine::TouchPhase::Ended}});
        Frames(3);
    }
    // Returns the script events joined by "; " and empties the list on the Lua side.
    std::string Events() {
        return ZluaMgr::Instance().LuaEnv()->DoString("return Events()", "events")[0].As<std::string>();
    }

    engine::Camera* camera = nullptr;
    TestClickCamera cameraState;
    std::shared_ptr<TestCityLinks> city;
    buildings row;
    MapElementEvent* touch = nullptr;
};

TEST_F(MapClickControllerTest, TheDispatcherIsBuiltOnTheMapObjectsOnce) {
    ASSERT_NE(touch, nullptr);
    EXPECT_EQ(touch->GetGameObject()->Name(), "MapClickController");
    EXPECT_EQ(touch->WorldCamera(), camera);
    // Bits 8 and 9, so 256 + 512 = 768: the map's layer and its UI layer.
    EXPECT_EQ(touch->LayerMask(), (1 << 8) | (1 << 9));
    // Asking again returns the existing dispatcher instead of building a second one.
    EXPECT_EQ(clicks().TouchData(), touch);
    clicks().SetIsEnable(false);
    EXPECT_FALSE(touch->IsEnable());
    // Disabling switches off the whole scene object as well as the flag.
    EXPECT_FALSE(touch->GetGameObject()->ActiveSelf());
    clicks().SetIsEnable(true);
    EXPECT_TRUE(touch->GetGameObject()->ActiveSelf());
}

TEST_F(MapClickControllerTest, AnAcceptedClickTellsTheEntityTheListenersAndTheScriptsTwice) {
    auto fort = Shown(7, SceneElementType::MainCity);
    std::string heard;
    clicks().AddBuildingClickEvent(MapClickEventController::EntityHandler::FromCallable([&heard](Entity* e) {
                                       heard += "city " + std::to_string(e->GetHashId()) + " ";
                                   }),
                                   SceneElementType::MainCity);
    // A handler registered under None hears clicks on every kind, here a main city.
    clicks().AddBuildingClickEvent(
        MapClickEventController::EntityHandler::FromCallable([&heard](Entity*) { heard += "any "; }),
        SceneElementType::None);
    int screens = 0;
    clicks().AddScreenClickEvent(
        MapClickEventController::ScreenHandler::FromCallable([&screens] { ++screens; }));
    Tap(fort->Pos());
    EXPECT_EQ(fort->Take(), "touch");
    // The handler for the entity's own kind runs before the one for every kind.
    EXPECT_EQ(heard, "city 7 any ");
    // The scripts are told once under the entity's own kind, 2, and once under 0. No "screen"
    // event is among them, although the C++ screen handler did run.
    EXPECT_EQ(Events(), std::string("item 2 ") + kFort + " 4401; item 0 " + kFort + " 4401");
    EXPECT_EQ(screens, 1);
}

TEST_F(MapClickControllerTest, EachFailedTestDropsTheEditObjectAndRunsTheScreenHandlers) {
    // Each case breaks one requirement on an otherwise clickable entity and then mends it, so a
    // refusal can be put down to that requirement alone.
    struct Case {
        const char* name;
        std::function<void(ClickEntity&)> spoil;
        std::function<void(ClickEntity&)> restore;
    };
    // In the zoom case level 9 is refused while 8 is accepted, which puts the limit at 8.
    const Case cases[] = {
        {"in the fog", [this](ClickEntity& e) { links->outOfVision.insert(e.GetHashId()); },
         [this](ClickEntity&) { links->outOfVision.clear(); }},
        {"no event type", [](ClickEntity& e) { e.Data()->SetEventType(SceneEventType::None); },
         [](ClickEntity& e) { e.Data()->SetEventType(static_cast<SceneEventType>(1)); }},
        {"above the click zoom level", [this](ClickEntity&) { cameraState.level = 9; },
         [this](ClickEntity&) { cameraState.level = 8; }},
        {"no config", [](ClickEntity& e) { e.Data()->SetConfig(nullptr); },
         [this](ClickEntity& e) { e.Data()->SetConfig(&row); }},
        {"a condition on every kind",
         [](ClickEntity&) {
             // Registered under None, the condition applies to the main city although it names no
             // kind.
             clicks().AddConditionEvent(MapClickEventController::EntityCondition(&Refuse),
                                        SceneElementType::None);
         },
         [](ClickEntity&) {
             clicks().RemoveConditionEvent(MapClickEventController::EntityCondition(&Refuse),
                                           SceneElementType::None);
         }},
        {"a condition on its kind",
         [](ClickEntity&) {
             // The same refusal, now registered under the tapped entity's own kind.
             clicks().AddConditionEvent(MapClickEventController::EntityCondition(&Refuse),
                                        SceneElementType::MainCity);
         },
         [](ClickEntity&) {
             // Removal names the same function and the same kind as the addition.
             clicks().RemoveConditionEvent(MapClickEventController::EntityCondition(&Refuse),
                                           SceneElementType::MainCity);
         }},
    };
    auto fort = Shown(7, SceneElementType::MainCity);
    // Stands at another grid position, out of the tap's way. It only serves as the edit object
    // that a refused click must drop.
    auto editable = Shown(8, SceneElementType::Village, {6, 6});
    int screens = 0;
    clicks().AddScreenClickEvent(
        MapClickEventController::ScreenHandler::FromCallable([&screens] { ++screens; }));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew in each round, because the refused tap of the round before let it go.
        clicks().SetEditableObj(editable.get(), true);
        // Discards the "in" from becoming the edit object, so that only the tap's effect is left
        // to read.
        editable->Take();
        Events();
        screens = 0;
        c.spoil(*fort);
        Tap(fort->Pos());
        EXPECT_EQ(fort->Take(), "");
        EXPECT_EQ(clicks().CurClickObj(), nullptr);
        EXPECT_EQ(editable->Take(), "out");
        EXPECT_EQ(Events(), "screen");
        EXPECT_EQ(screens, 1);
        c.restore(*fort);
        // The same tap now succeeds, which shows that the refusal left nothing behind.
        Tap(fort->Pos());
        EXPECT_EQ(fort->Take(), "touch") << "accepted again";
    }
    Tap({-15.0f, 0.0f, -15.0f});
    // The counter was last zeroed before the final case's refused tap, so it covers that case's
    // two taps and this one, and it stands at 2, not 3.
    EXPECT_EQ(screens, 2) << "a tap on nothing";
}

// Three separate obstacles are tried one at a time: a moving camera, a camera state bit and the
// city link's veto. Each is lifted before the next is set, and the last tap, with none in force,
// is accepted.
TEST_F(MapClickControllerTest, AnInnerCityClickWhileTheCameraMovesIsRefused) {
    auto building = Shown(7, SceneElementType::InternalCity);
    cameraState.moving = true;
    Tap(building->Pos());
    EXPECT_EQ(building->Take(), "");
    cameraState.moving = false;
    cameraState.bits = MapConstant::ActionOther;
    Tap(building->Pos());
    EXPECT_EQ(building->Take(), "");
    cameraState.bits = 0;
    city->disabled = true;
    Tap(building->Pos());
    EXPECT_EQ(building->Take(), "");
    city->disabled = false;
    Tap(building->Pos());
    EXPECT_EQ(building->Take(), "touch");
}

TEST_F(MapClickControllerTest, AnEditableEntityBecomesTheEditObjectAndAReClickEntersAgain) {
    auto fort = Shown(7, SceneElementType::MainCity);
    // Both boxes share a grid position, but this one is 3 high against 1, so the ray from above
    // meets it before the fort.
    auto other = Shown(8, SceneElementType::MainCity, {3, 4}, 3.0f);  // taller: hit first
    // Making the entity editable is enough to make it the edit object, with no call to the
    // controller.
    fort->SetIsEditable(true);
    EXPECT_EQ(clicks().CurClickObj(), fort.get());
    EXPECT_EQ(fort->Take(), "in");
    Events();
    city->cancels.clear();
    Tap(fort->Pos());
    // A tap on the current edit object enters editing again without leaving first: there is no
    // "out" in the record.
    EXPECT_EQ(fort->Take(), "touch in");
    EXPECT_EQ(Events(), "screen") << "the edit object wins among the hits; no listener map: no item";
    EXPECT_EQ(city->cancels, "cancel ");
    // Changing the edit object tells the old entity that it left and the new one that it entered.
    clicks().SetEditableObj(other.get(), true);
    EXPECT_EQ(fort->Take(), "out");
    EXPECT_EQ(other->Take(), "in");
    clicks().CancelScreenClick();
    EXPECT_EQ(other->Take(), "out");
    EXPECT_EQ(clicks().CurClickObj(), nullptr);
    // The first entry is from the tap above. The other three come from the change of edit object
    // and the cancel that followed, and the last of them carries the object flag.
    EXPECT_EQ(city->cancels, "cancel cancel cancel cancel(obj) ");
    city->cancels.clear();
    clicks().CancelScreenClick();
    EXPECT_EQ(city->cancels, "") << "nothing to cancel";
}

TEST_F(MapClickControllerTest, TheEditObjectIsLetGoWhenItsEntityGoes) {
    auto fort = Shown(7, SceneElementType::MainCity);
    auto other = Shown(8, SceneElementType::MainCity, {3, 4});
    clicks().SetEditableObj(fort.get(), true);
    ASSERT_EQ(clicks().CurClickObj(), fort.get());
    // The controller must answer null from here on instead of handing out a pointer to the freed
    // entity.
    fort.reset();  // freed while it is the edit object
    EXPECT_EQ(clicks().CurClickObj(), nullptr);
    clicks().SetEditableObj(other.get(), true);  // once told the freed one it left editing
    EXPECT_EQ(other->Take(), "in");
    // Unlike the reset above, this keeps the C++ object alive, so the controller has to notice
    // that the entity no longer stands for the same element.
    other->Destroy();  // its data dropped: no longer that element
    EXPECT_EQ(clicks().CurClickObj(), nullptr);
    // Discards anything written while it was destroyed, so that the check below sees only the
    // cancel.
    other->Take();
    clicks().CancelScreenClick();
    EXPECT_EQ(other->Take(), "") << "the destroyed entity is no edit object to leave";
}

TEST_F(MapClickControllerTest, WithoutAListenerMapTheScriptsHearNoItem) {
    auto fort = Shown(7, SceneElementType::MainCity);
    Tap(fort->Pos());
    EXPECT_EQ(fort->Take(), "touch");
    // The entity is touched all the same, but with no building handler registered the scripts get
    // neither an item nor a screen event.
    EXPECT_EQ(Events(), "");
}

TEST_F(MapClickControllerTest, AHandlerAddedTwiceRunsTwiceAndOneRemovalLeavesOne) {
    auto fort = Shown(7, SceneElementType::MainCity);
    int runs = 0;
    // One handler object is kept for both additions and the removal, so that the removal can find
    // a match.
    const auto handler = MapClickEventController::EntityHandler::FromCallable([&runs](Entity*) { ++runs; });
    clicks().AddBuildingClickEvent(handler, SceneElementType::MainCity);
    clicks().AddBuildingClickEvent(handler, SceneElementType::MainCity);
    Tap(fort->Pos());
    EXPECT_EQ(runs, 2);
    clicks().RemoveBuildingClickEvent(handler, SceneElementType::MainCity);
    Tap(fort->Pos());
    // The first tap ran both entries for 2, and the second ran the one left over: 2 + 1 = 3.
    EXPECT_EQ(runs, 3);
}

TEST_F(MapClickControllerTest, ResetDropsListenersTheDispatcherAndTheEditObject) {
    auto fort = Shown(7, SceneElementType::MainCity);
    int runs = 0;
    clicks().AddBuildingClickEvent(
        MapClickEventController::EntityHandler::FromCallable([&runs](Entity*) { ++runs; }),
        SceneElementType::MainCity);
    clicks().SetEditableObj(fort.get(), true);
    clicks().Reset();
    EXPECT_EQ(clicks().CurClickObj(), nullptr);
    // Clears what entering and leaving edit mode wrote, so the next read shows only the tap.
    fort->Take();
    Tap(fort->Pos());
    EXPECT_EQ(fort->Take(), "") << "the old dispatcher no longer clicks";
    // After a reset taps do nothing until the dispatcher is asked for again, and this call sets it
    // up.
    MapElementEvent* rebuilt = clicks().TouchData();
    EXPECT_EQ(rebuilt, touch) << "the same scene object and component, set up again";
    Tap(fort->Pos());
    EXPECT_EQ(fort->Take(), "touch");
    // The entity took the last tap, but the handler added before the reset was dropped and never
    // ran.
    EXPECT_EQ(runs, 0);
}

TEST_F(MapClickControllerTest, AScriptListenerHearsAClickAndAScriptConditionRefusesOne) {
    auto fort = Shown(7, SceneElementType::MainCity);
    auto* env = ZluaMgr::Instance().LuaEnv();
    // The kind goes to the script as a number, and the same global serves for adding and for
    // removing.
    const std::string kind = std::to_string(static_cast<int>(SceneElementType::MainCity));
    env->DoString("kind = " + kind + R"(
        local clicks = CS.MapClickController.Instance
        heard = ""
        refuse = false
        function OnCity(e) heard = heard .. "city " .. e:GetHashId() .. ";" end
        function Gate(e) return not refuse end
        function OnScreen() heard = heard .. "screen;" end
        clicks:AddBuildingClickEvent(OnCity, kind)
        clicks:AddConditionEvent(Gate, kind)
        clicks:AddScreenClickEvent(OnScreen)
        enabled = clicks.IsEnable and clicks.TouchData ~= nil
    )",
                  "clicks");
    // This read does not empty the text, so the expected strings below grow from tap to tap.
    const auto heard = [env] { return env->DoString("return heard", "heard")[0].As<std::string>(); };
    EXPECT_TRUE(env->DoString("return enabled", "enabled")[0].As<bool>());
    Tap(fort->Pos());
    EXPECT_EQ(heard(), "city 7;screen;");
    env->DoString("refuse = true", "refuse");
    Tap(fort->Pos());
    // The refused click adds only "screen;": the city listener stayed silent while the screen
    // listener still ran.
    EXPECT_EQ(heard(), "city 7;screen;screen;") << "the condition refused the click";
    env->DoString(R"(
        refuse = false
        local clicks = CS.MapClickController.Instance
        clicks:RemoveBuildingClickEvent(OnCity, kind)
        clicks:RemoveScreenClickEvent(OnScreen)
        clicks.IsEnable = false
    )",
                  "remove");
    EXPECT_FALSE(clicks().IsEnable());
    // Enabled again before the tap, so the unchanged text proves that the listeners are gone and
    // not merely that clicks were off.
    clicks().SetIsEnable(true);
    Tap(fort->Pos());
    EXPECT_EQ(heard(), "city 7;screen;screen;");
    // The condition is still registered up to here and let the last tap through, as the script had
    // set its refusal back to false.
    env->DoString("CS.MapClickController.Instance:RemoveConditionEvent(Gate, kind)", "gate");
}

TEST_F(MapClickControllerTest, ScriptPatchesReplaceTheClickTestAndTheEntitysTouch) {
    auto fort = Shown(7, SceneElementType::MainCity);
    // Keeps the fort out of edit mode, so that an accepted tap leaves a plain "touch".
    fort->SetIsEditable(false);
    auto* env = ZluaMgr::Instance().LuaEnv();
    env->DoString(R"(
        local patch = require "patch"
        touched = 0
        patch.set("WorldMapSystem.SceneEntityBase", "OnTouchClick", function(self) touched = self:GetHashId() end)
        patch.set("MapClickController", "IsCanClick", function(self, entity) return entity:GetHashId() ~= 7 end)
    )",
                  "patches");
    // The script's test accepts every id but 7, which is this fort's.
    Tap(fort->Pos());
    EXPECT_EQ(fort->Take(), "") << "the patched test refused the click";
    // Setting a patch to nil brings the built-in test back, and the same tap is accepted.
    env->DoString(R"(require("patch").set("MapClickController", "IsCanClick", nil))", "unpatch");
    Tap(fort->Pos());
    EXPECT_EQ(fort->Take(), "touch");
    // The entity's own override still ran and recorded the touch. Its call to the base reached the
    // script, which stored the id 7.
    EXPECT_EQ(env->DoString("return touched", "touched")[0].As<int>(), 7)
        << "the base's touch ran the script";
    // Patches are set by class name, not on one entity, so this one is taken off before the test
    // ends.
    env->DoString(R"(require("patch").set("WorldMapSystem.SceneEntityBase", "OnTouchClick", nil))", "clear");
}

// Needs no map and no scripts: it only asks the registry whether a hook exists for each class,
// method and overload. A hook that is dropped or registered under another name shows up here as a
// null entry.
TEST(MapPatchHooks, TheMapClassesCarryTheirHooks) {
    struct Case {
        const char* cls;
        const char* op;
        // Tells apart methods that share a name, as with the second form of ReplaceModel, listed
        // under 1.
        int overload;
    };
    const Case cases[] = {
        {"WorldMapSystem.SceneEntityBase", "OnTouchClick", 0},
        {"WorldMapSystem.SceneEntityBase", "OnShow", 0},
        {"WorldMapSystem.SceneEntityBase", "ReplaceModel", 1},
        {"WorldMapSystem.SceneEntityBase", "OnElementArrived", 0},
        {"MapEffect", "SetDirection", 0},
        {"MapEffectMgr", "Update", 0},
        {"Scene3DTouchEvent", "HitRayPoint", 1},
        {"Scene3DElementEvent", "OnEndTouch", 0},
        {"MapClickController", "IsCanClick", 0},
        {"MapClickEventController", "AddConditionEvent", 0},
        {"LingdiClickController", "LateUpdate", 0},
        {"MapBoundary", "SetSize", 0},
        {"ProtectedColor", "SetZhaoziColor", 0},
        {"SceneElementRegistry", "Register", 0},
        {"MapBlockConfigMgr", "GetBlock", 1},
        {"CityPathControl", "OnLineLoaded", 0},
        {"MapCameraController", "LateUpdate", 0},
        {"MapCameraController", "RegisterCameraZoomEvent", 0},
        {"AreaManager", "LogUnknownSlots", 0},
        {"DelayCallbackMgr", "Update", 0},
    };
    // Uses a check that does not stop the loop, so one run reports all the hooks that are absent,
    // each by class and method.
    for (const Case& c : cases)
        EXPECT_NE(Rw::Patch::Registry::Instance().Find(c.cls, c.op, c.overload), nullptr)
            << c.cls << "." << c.op;
}

}  // namespace

}  // namespace map_test
