/*
 * Runs the tip, the flying icons, the arrow and the grid-city scene one after another in real
 * player frames, each waiting for its condition under a frame limit. The stages share one farm
 * record and one farm node, which the tip stage makes, so it has to come first. A stage that fails
 * its check throws, and RunCityFxDemo turns the exception into a printed line and false.
 * CityFxScope puts the global state back and destroys the recorded objects on success and failure
 * alike.
 */
#include "app/gameclient/city_fx_demo.h"

#include <fmt/format.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

#include "audio/audio_startup.h"
#include "battle/units/battle_links.h"
#include "city/city.h"
#include "config/data_manager.h"
#include "foundation/mono/timer_service.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/player.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/resource/resources.h"
#include "platform/scene/scene_component.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "util/game_entry.h"
#include "worldmap/core/map/map_camera_controller.h"
#include "worldmap/core/map/scene_element_registry.h"
#include "worldmap/core/map/scene_entity_base.h"
#include "worldmap/core/map_constant.h"
#include "worldmap/elements/base/element_pos_tramsform.h"
#include "worldmap/elements/base/net_element_data_base.h"

namespace gameclient {
namespace {

constexpr std::int32_t kFxFarm = 9711;
constexpr std::int32_t kFxFarmRes = 3697;
constexpr std::int32_t kFxFood = 8;
constexpr const char* kFxGridScene = "GridCity";

void FxPrint(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// The battle's sounds with the tip's sound written down.
class CityFxAudio final : public AudioBattleLinks {
public:
    // The id is printed before the call is passed on to the base class, so the sound takes its
    // usual path as well.
    void Play(std::int32_t soundId, float volume, engine::Transform* transform) override {
        FxPrint("city tip sound: " + std::to_string(soundId));
        AudioBattleLinks::Play(soundId, volume, transform);
    }
};

// The objects this step made, destroyed on every way out.
struct CityFxScope {
    std::vector<engine::GameObject*> made;
    // Read when the scope is built, so the scope has to exist before anything speeds up the clock.
    // The tip stage also reads this value to return to normal speed.
    float timeScale = engine::Time::TimeScale();
    engine::GameObject* Make(const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        made.push_back(go);
        return go;
    }
    // A throw can come while the time scale is still 300 or the printing audio is still installed,
    // so both are put back here whether or not the stage did it. The fly manager is reset before
    // the loop, while the bag and the tips node it was given still exist.
    ~CityFxScope() {
        engine::Time::SetTimeScale(timeScale);
        BattleLinks::SetAudio(std::make_shared<AudioBattleLinks>());
        engine::Input::SetMultiTouchEnabled(true);
        ItemsFlyManager::Instance().Reset();
        for (engine::GameObject* go : made)
            engine::Object::Destroy(go);
    }
};

// The farm as a map element for the arrow: never shown, only pointed at.
class CityFxBuilding final : public WorldMapSystem::SceneEntityBase {
public:
    using SceneEntityBase::SceneEntityBase;
    // An element without data answers 0; the farm's record is handed over through Init.
    std::int32_t GetHashId() override { return Data() ? Data()->HashId() : 0; }
};

}  // namespace

bool RunCityFxDemo(engine::Player& player, const std::function<bool()>& checkFrame) {
    // The condition is tested before each frame, so one that already holds costs no frame, and a
    // null condition runs exactly n frames. Reaching the limit is not an error here: a caller that
    // needs the condition must test it again afterwards. A failed frame check throws and ends the
    // whole step.
    const auto frames = [&player, &checkFrame](int n, const std::function<bool()>& done) {
        int ran = 0;
        for (; ran < n && !(done && done()); ++ran) {
            player.RunFrame();
            if (!checkFrame()) throw std::runtime_error("a frame failed");
        }
        return ran;
    };
    try {
        CityFxScope scope;
        // The zoom type the tips read: the closest level.
        engine::GameObject* rigObject = scope.Make("CityFxCamera");
        auto* rig = rigObject->AddComponent<MapCameraController>();
        // Gives three zoom levels at -380, -500 and -620; the last is -380 - 120 * 2. The list is
        // filled before the first frame runs, and the zoom type is chosen after it.
        for (int i = 0; i < 3; ++i)
            rig->m_CameraAngleOfView.push_back(
                {"L" + std::to_string(i), -380.0f - 120.0f * static_cast<float>(i), 1.0f, 1.0f, ""});
        frames(1, nullptr);
        rig->SetCurZoomType(MapConstant::InternalExtra);

        // ---- the resource tip
        auto* tipTemplate = engine::Resources::Load<engine::GameObject>("Prefabs/CityResTips");
        if (!tipTemplate) throw std::runtime_error("no tip template");
        engine::GameObject* tipsHost = scope.Make("BuildingResTipsMgr");
        // The host stays inactive while the component is added, so the prefab is already assigned
        // when the object becomes active. The arrow's host below follows the same order.
        tipsHost->SetActive(false);
        auto* tips = tipsHost->AddComponent<BuildingResTipsMgr>();
        tips->prefab = tipTemplate;
        tipsHost->SetActive(true);
        auto farm = std::make_shared<NetElementDataBase>();
        farm->SetId(kFxFarm);
        farm->SetConfig(DataManager::Instance().GetBuildingById(kFxFarm), SceneElementType::InternalCity);
        farm->SetWorldMapResId(kFxFarmRes);
        farm->Setlevel(1);
        engine::Transform* farmNode = scope.Make("DemoFarm")->GetTransform();
        tips->AddResTips(farm, farmNode, [] { FxPrint(fmt::format("[city] tip click {}", kFxFarm)); });
        // The times are in milliseconds: 299900 puts the last collection 299.9 s before the
        // server's present time, just short of the 300 s at which the tip is due.
        tips->UpdateBuildingReceiveTime(kFxFarm, TimerService::Inst()->serverTime() - 299900, 1);
        FxPrint(fmt::format("city tip {}: {} at 299.9 s", kFxFarm,
                            tips->GetIsTipsShow(kFxFarm) ? "shown" : "hidden"));
        // Ten seconds of game time a frame; the demo scene's scout, whose beats take and park a
        // pooled model, waits meanwhile (at that pace a beat would find its model still parked).
        engine::GameObject* scout = engine::GameObject::Find("Scout");
        const bool scoutActive = scout && scout->ActiveSelf();
        if (scoutActive) scout->SetActive(false);
        // Until the timer fires (300 s of game time) and a little longer, whatever the frame length;
        // the scale is set before each frame (a battle cut short by --frames still sets its own).
        const float fastFrom = engine::Time::GetTime();
        // The wait ends when the tip shows, after more than 330 s of game time, or after 3000
        // frames. At ten game seconds a frame the time limit is passed on the 34th frame (340 s);
        // the large frame limit leaves room for much shorter frames.
        frames(3000, [&] {
            engine::Time::SetTimeScale(300.0f);
            return tips->GetIsTipsShow(kFxFarm) || engine::Time::GetTime() - fastFrom > 330.0f;
        });
        // Normal speed has to return before the icons and the arrow, whose waits are counted in
        // ordinary frames.
        engine::Time::SetTimeScale(scope.timeScale);
        if (scoutActive) scout->SetActive(true);
        if (!tips->GetIsTipsShow(kFxFarm)) throw std::runtime_error("the tip never showed");
        FxPrint(fmt::format("city tip {}: shown", kFxFarm));
        // The printing audio is installed just for the click, so sounds from the other stages are
        // not written down.
        BattleLinks::SetAudio(std::make_shared<CityFxAudio>());
        BuildingResTips* tip = tips->Tip(kFxFarm);
        engine::Button* tipButton = tip->m_ResTips.Get()->GetComponentInChildren<engine::Button>();
        if (!tipButton) throw std::runtime_error("the tip has no button");
        // Invoking the event runs the button's listeners directly, without a touch or a hit test.
        tipButton->onClick.Invoke();
        BattleLinks::SetAudio(std::make_shared<AudioBattleLinks>());

        // ---- the reward icons
        engine::GameObject* tipsNode = scope.Make("TipsNode");
        tipsNode->GetTransform()->SetParent(farmNode, false);
        tipsNode->GetTransform()->SetLocalPosition({0.0f, 2.0f, 0.0f});
        engine::Transform* bag = scope.Make("DemoBag")->GetTransform();
        bag->SetPosition({6.0f, 8.0f, 0.0f});
        ItemsFlyManager& fly = ItemsFlyManager::Instance();
        // The count is asked for with the same amount that Show gets, because the wait below
        // compares the pool's size with it.
        const std::int32_t icons = fly.GetFlyCount(5000);
        engine::Transform* node = tipsNode->GetTransform();
        fly.Show(kFxFood, 5000, node->TransformPoint(node->LocalPosition()), bag, node);
        // The icons count as landed once the item's pool holds at least that many. If the 180
        // frames run out first, the line below still prints both numbers, so a shortfall shows
        // there.
        frames(180, [&] { return static_cast<std::int32_t>(fly.GetPoolByItemId(kFxFood).size()) >= icons; });
        FxPrint(fmt::format("city fly: {} icons, {} recycled", icons, fly.GetPoolByItemId(kFxFood).size()));

        // ---- the arrow, over the farm as a map element registered under its id
        engine::GameObject* canvas = scope.Make("CityFxCanvas");
        engine::RectTransform::GetOrAdd(canvas);
        canvas->AddComponent<engine::Canvas>();
        // Not recorded in the scope: it becomes a child of the scoped canvas and goes when the
        // canvas is destroyed.
        engine::GameObject* arrowHost = engine::GameObject::Create("ArrowTipMgr");
        arrowHost->GetTransform()->SetParent(canvas->GetTransform(), false);
        engine::RectTransform::GetOrAdd(arrowHost);
        arrowHost->SetActive(false);
        auto* arrows = arrowHost->AddComponent<ArrowTipMgr>();
        arrows->prefab = engine::Resources::Load<engine::GameObject>("Prefabs/CityArrow");
        arrowHost->SetActive(true);
        auto building = std::make_unique<CityFxBuilding>(std::make_shared<ElementPosTramsform>());
        building->Init(farm);
        building->SetGridPos({3, 4});
        building->InitData(false);
        // The arrow is asked for by hash id on the next line, so the element must have its data
        // and position and be registered before that.
        SceneElementRegistry::Register(kFxFarm, building.get());
        arrows->AddBuildByHashId(kFxFarm, 0, 60);
        const float arrowFrom = engine::Time::GetTime();
        // Reads the arrow's reference afresh on each call; a missing arrow and an inactive one
        // both count as not shown.
        const auto arrowShown = [arrows] {
            engine::Transform* a = arrows->arrow.Get();
            return a && a->GetGameObject()->ActiveSelf();
        };
        if (!arrowShown()) throw std::runtime_error("no arrow");
        frames(300, [&] { return !arrowShown(); });
        if (arrowShown()) throw std::runtime_error("the arrow stayed");
        FxPrint(fmt::format("city arrow: removed after {:.1f} s", engine::Time::GetTime() - arrowFrom));
        // The registry was given a plain pointer while the unique_ptr owns the element, so the
        // entry is removed before the element is destroyed.
        SceneElementRegistry::Unregister(kFxFarm);
        building->Destroy();
        building.reset();

        // ---- the grid city
        bool gridLoaded = false;
        GameEntry::Scene()->LoadSceneDirect(
            kFxGridScene, engine::LoadSceneMode::Additive,
            [&gridLoaded](engine::LoadedScene s) { gridLoaded = s.IsValid(); });
        // Waits for the load callback and for the cell to be findable; the lookups below then
        // decide whether the scene is usable.
        frames(30, [&] { return gridLoaded && engine::GameObject::Find("grid12"); });
        engine::GameObject* cell = engine::GameObject::Find("grid12");
        engine::GameObject* gridRig = engine::GameObject::Find("GridCityRig");
        engine::Camera* gridCamera = gridRig ? gridRig->GetComponent<engine::Camera>() : nullptr;
        if (!cell || !gridRig || !gridCamera) throw std::runtime_error("the grid-city scene did not open");
        // The cell's position is projected through the grid's own camera, so the injected tap
        // lands on the cell wherever the camera stands.
        const engine::Vector3 at = gridCamera->WorldToScreenPoint(cell->GetTransform()->Position());
        const engine::Vector2 tap{at.x, at.y};
        engine::Input::QueueTouches({{1, tap, {}, engine::TouchPhase::Began}});
        engine::Input::QueueTouches({{1, tap, {}, engine::TouchPhase::Ended}});
        frames(3, nullptr);
        // A drag that starts below the cells.
        const engine::Vector2 from{at.x, 80.0f};
        // The drag uses a new finger id and lifts exactly where it moved to, so the whole shift is
        // 60 pixels right and 40 up. Three batches are queued and four frames run, one to spare,
        // as with the tap above.
        engine::Input::QueueTouches({{2, from, {}, engine::TouchPhase::Began}});
        engine::Input::QueueTouches({{2, {from.x + 60.0f, from.y + 40.0f}, {}, engine::TouchPhase::Moved}});
        engine::Input::QueueTouches({{2, {from.x + 60.0f, from.y + 40.0f}, {}, engine::TouchPhase::Ended}});
        frames(4, nullptr);
        const engine::Vector3 panned = gridRig->GetTransform()->Position();
        FxPrint(fmt::format("city pan: ({:.2f}, {:.2f})", panned.x, panned.z));
        bool gridGone = false;
        GameEntry::Scene()->UnloadSceneDirect(kFxGridScene, [&gridGone](bool gone) { gridGone = gone; });
        frames(10, [&gridGone] { return gridGone; });
    } catch (const std::exception& e) {
        // Unwinding has already run the scope's destructor by now, so the clean-up is done before
        // this line is printed.
        FxPrint(std::string("city fx: failed: ") + e.what());
        return false;
    }
    return true;
}

}  // namespace gameclient
