// The city's overlap rule on the physics trigger pass, the trigger controller's zoom rule, the
// detail levels, and the wall's fires and tints.

#include <gtest/gtest.h>

#include "audio/audio_center.h"
#include "city/architecture_interaction_window.h"
#include "city/city_triggers.h"
#include "city/city_wall.h"
#include "city/internal_city.h"
#include "city/tests/city_core_fixture.h"
#include "foundation/patch/patch_hook.h"
#include "platform/anim/position_constraint.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "script/zlua_mgr.h"
#include "worldmap/core/map_lua_net_bridge.h"
#include "worldmap/elements/base/game_asset.h"

namespace {

using city_core_test::CityCoreFixture;

// The triggers are real physics boxes, so a test places them and then runs frames before it reads
// what is visible. Rows and prefabs a test adds must be in place before the wall that uses them is
// shown.
class CityTriggersTest : public CityCoreFixture {
protected:
    struct Trig {
        engine::GameObject* go = nullptr;
        CityTriger* trigger = nullptr;
        engine::GameObject* shown = nullptr;
    };
    // A trigger box at x with the object it shows.
    Trig Trigger(const std::string& name, float x, std::int32_t priority) {
        Trig t;
        t.go = engine::GameObject::Create(name);
        t.go->GetTransform()->SetPosition({x, 0.0f, 0.0f});
        auto* box = t.go->AddComponent<engine::BoxCollider>();
        box->SetIsTrigger(true);
        // Boxes two units wide overlap when their centres are less than two apart: centres 0 and 1
        // cover -1 to 1 and 0 to 2, while a box at 30 is far from both.
        box->SetSize({2.0f, 2.0f, 2.0f});
        t.trigger = t.go->AddComponent<CityTriger>();
        t.shown = engine::GameObject::Create(name + "Shown");
        // The shown object is a root of its own, not a child of the trigger, so hiding it leaves
        // the collider active and the overlaps keep being reported. It goes in before Init,
        // because a trigger without its object does not take on a new state.
        t.trigger->showObject = t.shown;
        t.trigger->Init(priority, true);
        return t;
    }
    // A one-cell model row of that id beside the fixture's rows.
    static void ModelRow(std::int32_t id, const char* model) {
        // Puts a new list in place of the old one instead of appending to it, so the fixture's own
        // rows stay as they were.
        auto row = std::make_unique<::worldMapRes>();
        row->Id = id;
        row->buildModel = model;
        row->width = row->height = 1;
        auto rows = std::make_shared<DataIndex::RowList<::worldMapRes>>();
        // The list owns its rows through unique_ptr, so the kept rows have to be copied and cannot
        // be shared.
        for (const auto& kept : *DataManager::Instance().worldMapResData)
            rows->push_back(std::make_unique<::worldMapRes>(*kept));
        rows->push_back(std::move(row));
        DataManager::Instance().worldMapResData = rows;
        // The lookup by id is emptied together with the list, or it could go on answering from the
        // replaced rows.
        DataManager::Instance().worldMapResDict = {};
    }
};

// Two pairs stand far apart. At 0 and 1 priorities 5 and 3 overlap, and 5 is hidden; at 30 and 31
// both are 3, and both stay. A rule that hid on "not smaller" instead of "greater" would lose the
// second pair.
TEST_F(CityTriggersTest, TheSmallerPriorityStaysVisibleAtZoomInternal) {
    Zoom(MapConstant::Internal);
    Trig five = Trigger("Five", 0.0f, 5);
    Trig three = Trigger("Three", 1.0f, 3);
    Trig alsoThree = Trigger("AlsoThree", 30.0f, 3);
    Trig other = Trigger("OtherThree", 31.0f, 3);
    Frames(2);
    EXPECT_FALSE(five.shown->ActiveSelf());
    EXPECT_TRUE(three.shown->ActiveSelf());
    EXPECT_TRUE(alsoThree.shown->ActiveSelf());  // equal priorities do not hide each other
    EXPECT_TRUE(other.shown->ActiveSelf());
    // A recycled partner hides nothing.
    three.trigger->Recycle();
    Frames(1);
    EXPECT_TRUE(five.shown->ActiveSelf());
}

TEST_F(CityTriggersTest, OverlapsAreForgottenAwayFromZoomInternal) {
    Zoom(MapConstant::Internal);
    Trig five = Trigger("Five", 0.0f, 5);
    Trig three = Trigger("Three", 1.0f, 3);
    Frames(2);
    ASSERT_FALSE(five.shown->ActiveSelf());
    EXPECT_TRUE(three.shown->ActiveSelf());
    Zoom(MapConstant::Internal + 2);
    Frames(1);
    EXPECT_EQ(five.trigger->OverlapCount(), 0u);
    EXPECT_FALSE(five.shown->ActiveSelf());  // keeps its last state
    Zoom(MapConstant::Internal);
    // Going back to Internal does not show the object by itself, so it is shown by hand. Were the
    // overlap with priority 3 still remembered, the next frame would hide priority 5 again, which
    // is what the check after it rules out.
    five.trigger->SetCanShow(true);
    Frames(1);
    EXPECT_TRUE(five.shown->ActiveSelf());  // the earlier overlap is gone until a new one begins
}

// Destroying the partner must take the count from 1 to 0 within one frame and bring the object
// back. An entry that outlived its trigger would keep the object hidden with nothing left to
// release it.
TEST_F(CityTriggersTest, APartnerGoneWithoutAnExitIsDropped) {
    Zoom(MapConstant::Internal);
    Trig five = Trigger("Five", 0.0f, 5);
    Trig three = Trigger("Three", 1.0f, 3);
    Frames(2);
    ASSERT_EQ(five.trigger->OverlapCount(), 1u);
    engine::Object::DestroyImmediate(three.go);
    Frames(1);
    EXPECT_EQ(five.trigger->OverlapCount(), 0u);
    EXPECT_TRUE(five.shown->ActiveSelf());
}

TEST_F(CityTriggersTest, ATriggerWithoutItsObjectKeepsItsState) {
    engine::GameObject* go = engine::GameObject::Create("Bare");
    auto* t = go->AddComponent<CityTriger>();
    // Init asks for hidden here, and the state still reads as shown, because there is no object to
    // apply it to.
    t->Init(4, false);
    EXPECT_TRUE(t->CanShow());  // nothing to hide: the state stays
    t->SetCanShow(false);
    EXPECT_TRUE(t->CanShow());
}

// A model's trigger controller: at InternalExtra every trigger shows; at Internal only a wall's
// (a building's stay as they are); further out nothing changes. The camera entering and leaving
// InternalExtra shows them all both ways.
TEST_F(CityTriggersTest, TheControllerShowsItsTriggersByZoomAndEntity) {
    // Neither entity is shown. They serve as the owner handed to the controller, whose rule
    // depends on the kind of owner.
    CityWall wall(transform);
    InternalCity building(transform);
    struct Case {
        const char* what;
        bool onWall;
        std::int32_t zoom;
        // Expected right after InitCityTriggers, with no frame run in between.
        bool shown;
    };
    const Case cases[] = {
        {"building at InternalExtra", false, MapConstant::InternalExtra, true},
        {"wall at InternalExtra", true, MapConstant::InternalExtra, true},
        {"building at Internal", false, MapConstant::Internal, false},
        {"wall at Internal", true, MapConstant::Internal, true},
        {"wall further out", true, MapConstant::Internal + 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Zoom(c.zoom);
        engine::GameObject* model = engine::GameObject::Create("Model");
        auto* asset = model->AddComponent<GameAsset>();
        Trig t = Trigger("T", 50.0f, 3);
        // The trigger has to hang below the model before InitCityTriggers runs, since the
        // controller gathers the triggers it finds there; the size check after the call proves
        // this one was found.
        t.go->GetTransform()->SetParent(model->GetTransform(), false);
        auto* ctrl = asset->AddComponent<TriggerCtrl>();
        // The last argument starts the triggers hidden although Trigger() has just made the object
        // visible, so a visible object here is the controller's doing. The cast gives both
        // branches of the conditional a common pointer type.
        ctrl->InitCityTriggers(c.onWall ? static_cast<IGameEntity*>(&wall) : &building, 3, false);
        ASSERT_EQ(ctrl->cityTriggers().size(), 1u);
        EXPECT_EQ(t.shown->ActiveSelf(), c.shown);
        // This case starts hidden, so it can show that entering InternalExtra makes the trigger
        // visible. The other cases have nothing to add to that.
        if (!c.onWall && c.zoom == MapConstant::Internal) {
            Zoom(MapConstant::InternalExtra);
            EXPECT_TRUE(t.shown->ActiveSelf()) << "into InternalExtra";
            // Hidden again by hand, or the step out of InternalExtra would find the object already
            // visible and prove nothing.
            t.trigger->SetCanShow(false);
            Zoom(MapConstant::Internal);
            EXPECT_TRUE(t.shown->ActiveSelf()) << "and out of it";
        }
        engine::Object::DestroyImmediate(model);
        // The shown object is not below the model, so destroying the model does not take it along.
        engine::Object::DestroyImmediate(t.shown);
    }
}

// SetLOD does not simply switch objects: it hands the chosen level to the trigger as its
// showObject, and that level appears only if the trigger's own state allows it. An index beyond
// the list, such as 7 with three levels, falls back to level 0.
TEST_F(CityTriggersTest, DetailLevelsShowOneObjectWhenTheTriggerAllows) {
    engine::GameObject* model = engine::GameObject::Create("Model");
    auto* lod = model->AddComponent<ModelLOD>();
    std::vector<engine::GameObject*> levels;
    for (int i = 0; i < 3; ++i) {
        levels.push_back(engine::GameObject::Create("L" + std::to_string(i)));
        levels.back()->GetTransform()->SetParent(model->GetTransform(), false);
        lod->m_listLOD.emplace_back(levels.back());
    }
    // Both nested objects carry the same name and just the inner one has the trigger, so looking
    // at the first object of that name is not enough to find it.
    engine::GameObject* outer = engine::GameObject::Create("TriggerObj");
    outer->GetTransform()->SetParent(model->GetTransform(), false);
    engine::GameObject* inner = engine::GameObject::Create("TriggerObj");
    inner->GetTransform()->SetParent(outer->GetTransform(), false);
    auto* trigger = inner->AddComponent<CityTriger>();
    lod->SetLOD(1);
    EXPECT_EQ(trigger->showObject.Get(), levels[1]);
    EXPECT_TRUE(levels[1]->ActiveSelf());
    EXPECT_FALSE(levels[0]->ActiveSelf());
    lod->SetLOD(7);  // beyond the list: the first
    EXPECT_TRUE(levels[0]->ActiveSelf());
    EXPECT_FALSE(levels[1]->ActiveSelf());
    EXPECT_FALSE(levels[2]->ActiveSelf());
    // The refusal is given while level 0 is the current one. Choosing level 2 afterwards must keep
    // it, so a change of level cannot undo what the overlap rule decided.
    trigger->SetCanShow(false);
    lod->SetLOD(2);
    for (engine::GameObject* l : levels)
        EXPECT_FALSE(l->ActiveSelf());
    engine::GameObject* emptyModel = engine::GameObject::Create("Empty");
    auto* empty = emptyModel->AddComponent<ModelLOD>();
    empty->SetLOD(0);  // no list: nothing shows, nothing breaks
    EXPECT_EQ(empty->showObj(), nullptr);
}

TEST_F(CityTriggersTest, WallFiresFollowTheNightRatio) {
    dir.Write("Assets/Art/Prefab/Map/Wall.prefab", R"({"name": "Wall", "children": [
        {"name": "ShowNode", "children": [{"name": "ModelNode", "children": [{"name": "WallFireNode",
            "children": [{"name": "F1"}, {"name": "F2"}]}]}]}]})");
    ModelRow(399, "Assets/Art/Prefab/Map/Wall.prefab");
    CityWall wall(transform);
    wall.Data()->SetWorldMapResId(399);
    wall.InitData(true);
    wall.OnShow(root.Get());
    // OnShow starts the load and this frame completes it; the fire controller is read after that
    // because it works on nodes of the loaded model.
    Frames(1);
    ASSERT_NE(wall.cityWallFireCtrl, nullptr);
    CityWallFireCtrl& fire = *wall.cityWallFireCtrl;
    ASSERT_EQ(fire.fireChilds().size(), 2u);
    struct Case {
        float ratio;
        bool active;
        float scale;
    };
    // The scale is 1.5 times the ratio, with the ratio capped at 1: 0.5 gives 0.75, and both 1 and
    // 2 give 1.5. At ratio 0 the fire node is switched off as well as scaled to nothing.
    for (const Case c :
         {Case{0.0f, false, 0.0f}, Case{0.5f, true, 0.75f}, Case{1.0f, true, 1.5f}, Case{2.0f, true, 1.5f}}) {
        fire.SetCityWallFireActive(false, c.ratio);  // the flag is not consulted
        EXPECT_EQ(fire.fireNode()->ActiveSelf(), c.active) << c.ratio;
        EXPECT_FLOAT_EQ(fire.fireChilds()[0].Get()->LocalScale().x, c.scale) << c.ratio;
    }
    ASSERT_NE(wall.triggerCtrl, nullptr);
    wall.OnHide();
}

// The wall's popup: its click sound, the popup over "TriggerObj/FollowObj" and Open(1, index, 4).
TEST_F(CityTriggersTest, TheWallOpensItsPopupOverItsFollowObject) {
    dir.Write("Assets/Art/Prefab/Map/WallPop.prefab", R"({"name": "WallPop", "children": [
        {"name": "TriggerObj", "children": [{"name": "FollowObj"}]}]})");
    ModelRow(398, "Assets/Art/Prefab/Map/WallPop.prefab");
    engine::GameObject* audioObject = engine::GameObject::Create("AudioCenter");
    audioObject->AddComponent<AudioCenter>();
    std::vector<std::int32_t> sounds;
    auto* play = Rw::Patch::Registry::Instance().Find("AudioCenter", "Play");
    // The replacement receives the AudioCenter first and then Play's own arguments, and the type
    // given to Set has to match that list. It records the id and plays nothing.
    play->Set<void(AudioCenter*, std::int32_t, float, engine::Transform*, float, AudioCenter::TokenSource)>(
        [&sounds](AudioCenter*, std::int32_t id, float, engine::Transform*, float, AudioCenter::TokenSource) {
            sounds.push_back(id);
        });
    // Stands in for the script window: each Open call is kept as one joined text, so a single
    // comparison covers the arguments and their order.
    Lua(R"(opened = {}
           InteractionWindow = { Open = function(type, index, y) opened[#opened + 1] = type .. "," .. index .. "," .. y end })");
    engine::GameObject* popupObject = engine::GameObject::Create("InteractionWindow(Clone)");
    popupObject->AddComponent<engine::RectTransform>();
    popupObject->AddComponent<engine::Canvas>();
    engine::GameObject::Create("Bg")->GetTransform()->SetParent(popupObject->GetTransform(), false);
    auto* popup = popupObject->AddComponent<ArchitectureInteractionWindow>();
    // The wall is never handed the popup by this test, so the component has to have made itself
    // the instance by the time it is added.
    ASSERT_EQ(ArchitectureInteractionWindow::Instance(), popup);

    CityWall wall(transform);
    wall.Data()->SetWorldMapResId(398);
    // This index is the middle number of the expected "1,2,4".
    wall.Data()->Setindex(2);
    wall.InitData(true);
    wall.OnShow(root.Get());
    Frames(1);
    ASSERT_NE(wall.Entity(), nullptr);
    wall.OpenInnerWindow();
    // The replacement holds a reference to the local list, so it is taken out as soon as the call
    // it was meant for is over.
    play->Clear();
    EXPECT_EQ(sounds, std::vector<std::int32_t>{CityWall::kClickSound});
    EXPECT_EQ(ZluaMgr::Instance().LuaEnv()->DoString("return opened[1]", "opened")[0].As<std::string>(),
              "1,2,4");
    auto* constraint = popupObject->GetComponent<engine::PositionConstraint>();
    ASSERT_NE(constraint, nullptr);
    // Exactly one source: the popup must follow the FollowObj node alone, not that node together
    // with an earlier target.
    ASSERT_EQ(constraint->sourceCount(), 1);
    EXPECT_EQ(constraint->GetSource(0).sourceTransform.Get(), wall.Entity()->Item("TriggerObj/FollowObj"));
    wall.OnHide();
    engine::Object::DestroyImmediate(popupObject);
    engine::Object::DestroyImmediate(audioObject);
}

// A skin with a model for the wall puts that model in; one without (-1) leaves the wall as it is.
TEST_F(CityTriggersTest, TheWallsSkinReplacesItsModelWhenTheSkinHasOne) {
    ModelRow(398, "Assets/Art/Prefab/Map/WallPop.prefab");
    ModelRow(399, "Assets/Art/Prefab/Map/Wall.prefab");
    dir.Write("Assets/Art/Prefab/Map/WallPop.prefab", R"({"name": "WallPop"})");
    dir.Write("Assets/Art/Prefab/Map/Wall.prefab", R"({"name": "Wall"})");
    CityWall wall(transform);
    wall.Data()->SetWorldMapResId(398);
    wall.InitData(true);
    wall.OnShow(root.Get());
    Frames(1);
    ASSERT_NE(wall.Entity(), nullptr);
    std::int32_t answer = -1;
    auto* skin = Rw::Patch::Registry::Instance().Find("DataManager", "GetCitySkinModelId");
    // The lambda reads the answer by reference, so changing the variable changes what the next
    // ChangeSkin gets without setting the hook again. The four numbers passed in are ignored and
    // therefore not checked here.
    skin->Set<std::int32_t(DataManager*, std::int32_t, std::int32_t, std::int32_t, std::int32_t)>(
        [&answer](DataManager*, std::int32_t, std::int32_t, std::int32_t, std::int32_t) { return answer; });
    wall.ChangeSkin(7);
    EXPECT_EQ(wall.Data()->WorldMapResId(), 398) << "no model for the skin";
    answer = 399;
    wall.ChangeSkin(7);
    // The model id changes within the call, but the new model needs a frame to load before the
    // entity can be looked at.
    Frames(1);
    skin->Clear();
    EXPECT_EQ(wall.Data()->WorldMapResId(), 399);
    ASSERT_NE(wall.Entity(), nullptr);
    // "Wall" is also the beginning of "WallPop", so finding "Wall" would fit either model. The
    // absence of the longer name is what tells them apart.
    EXPECT_EQ(std::string(wall.Entity()->Obj()->Name()).find("WallPop"), std::string::npos)
        << "the skin's model";
    wall.OnHide();
}

// The wall passes a zoom change to its parts scripts only once its model stands: before it is shown
// and while its model loads there is nothing to change.
TEST_F(CityTriggersTest, TheWallPassesAZoomChangeToItsPartsOnlyOnceLoaded) {
    dir.Write("Assets/Art/Prefab/Map/Wall.prefab", R"({"name": "Wall"})");
    ModelRow(399, "Assets/Art/Prefab/Map/Wall.prefab");
    CityWall wall(transform);
    wall.Data()->SetWorldMapResId(399);
    wall.InitData(true);
    RecordParts();
    // The wall's element type is entered among those with parts scripts; without that entry an
    // empty record would say nothing about the loading rule.
    MapLuaNetBridge::PartCtrlTypes.insert(wall.Data()->ElementType());
    // Returns the zoom entries recorded so far and empties the record, so each reading covers just
    // the calls since the one before. Other entries, such as those made on showing, are filtered
    // out.
    const auto zooms = [] {
        return ZluaMgr::Instance()
            .LuaEnv()
            ->DoString(R"(local z = {}
                          for _, p in ipairs(parts) do if p:find("^zoom") then z[#z + 1] = p end end
                          parts = {}
                          return table.concat(z, "; "))",
                       "zooms")[0]
            .As<std::string>();
    };
    wall.CameraZoomTypeChange(2);
    wall.OnShow(root.Get());
    ASSERT_FALSE(wall.IsLoaded());
    wall.CameraZoomTypeChange(3);
    // One reading covers both early calls: zoom 2 before OnShow and zoom 3 while the model is
    // still loading.
    EXPECT_EQ(zooms(), "");
    Frames(1);
    ASSERT_TRUE(wall.IsLoaded());
    wall.CameraZoomTypeChange(4);
    // Equality also shows that the early changes are dropped and not replayed after loading, since
    // zooms 2 and 3 would appear as further entries joined by "; ".
    EXPECT_EQ(zooms(), "zoom " + std::to_string(wall.GetHashId()) + " 4");
    wall.OnHide();
}

TEST_F(CityTriggersTest, WallSnowFadesOnlyAroundWinter) {
    CityWall real(transform);
    real.Data()->SetWorldMapResId(chain_test::kTintedRes);
    real.InitData(true);
    real.OnShow(root.Get());
    Frames(1);
    std::vector<engine::Renderer*> rs = Renderers(real);
    ASSERT_EQ(rs.size(), 2u);
    const int snow = engine::Shader::PropertyToID("_Snow");
    auto snowOf = [&](engine::Renderer* r) { return BlockOf(r).GetFloat(snow); };
    real.SeasonChange(SeasonEnum::Autumn, SeasonEnum::Winter, 0.5f);
    EXPECT_FLOAT_EQ(snowOf(rs[0]), 0.375f);  // half of 0.75
    // Switched off while its value is 0.375, so the next change has something to leave untouched:
    // the enabled renderer goes to 0 and this one keeps 0.375.
    rs[1]->SetEnabled(false);
    real.SeasonChange(SeasonEnum::Winter, SeasonEnum::Spring, 1.0f);
    EXPECT_FLOAT_EQ(snowOf(rs[0]), 0.0f);
    EXPECT_FLOAT_EQ(snowOf(rs[1]), 0.375f);  // a disabled renderer keeps its values
    // Sets the full winter value of 0.75 first. The step from summer to autumn must then leave it
    // alone; if it wrote any other value, the last check would show it.
    real.SeasonChange(SeasonEnum::Winter, SeasonEnum::Winter, 1.0f);
    real.SeasonChange(SeasonEnum::Summer, SeasonEnum::Autumn, 0.5f);
    EXPECT_FLOAT_EQ(snowOf(rs[0]), 0.75f);  // outside winter "_Snow" is not written
    real.OnHide();
}

}  // namespace

namespace {

TEST_F(CityTriggersTest, TheDetailLevelControllerReportsAModelWithoutModelLOD) {
    auto e = Shown<InternalCityData>(5);
    ASSERT_NE(e->CurModelLODCtrl(), nullptr);
    // Created after the element is shown, so the report looked for belongs to the SetLOD call and
    // not to the loading before it.
    city_core_test::CityLogLines log;
    e->CurModelLODCtrl()->SetLOD(1);
    EXPECT_TRUE(log.Has("Not found ModelLOD Component, Prefab Name = Tinted"));
}

}  // namespace
