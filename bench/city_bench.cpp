// The city's hot paths. A count-down's tick (remaining time, the float32 time text, the text and
// slider entries of its widget) 1000 times, against std::to_chars of the same four fields. A frame
// of the wall-build drag while a building is held (the camera's ray, the move and FindPos over 30
// positions) against one bare ray cast through the same pointer.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <string>

#include "city/city.h"
#include "foundation/mono/timer_service.h"
#include "platform/anim/position_constraint.h"
#include "platform/base/screen.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/math/quaternion.h"
#include "platform/physics/physics.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "util/ui_widget.h"

namespace {

void BM_CountDownTicks(benchmark::State& state) {
    engine::Player player;
    engine::GameObject* go = engine::GameObject::Create("TimeDownWindow");
    engine::GameObject* toggled = engine::GameObject::Create("Toggled");
    toggled->GetTransform()->SetParent(go->GetTransform(), false);
    auto* widget = go->AddComponent<UIWidget>();
    widget->Bind(toggled->GetTransform());
    widget->Bind(go->AddComponent<engine::Text>());
    widget->Bind(nullptr);
    widget->Bind(go->AddComponent<engine::PositionConstraint>());
    widget->Bind(go->AddComponent<engine::Slider>());
    auto* count = go->AddComponent<TimeDownComponent>();
    const std::int64_t now = TimerService::Inst()->serverTime();
    // 100 days and a bit: every field has digits to write.
    count->OnSetData(9000000.0f, now + 8'700'000'000);
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i)
            count->Leep();
        benchmark::DoNotOptimize(go->GetComponent<engine::Text>()->text().data());
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_CountDownTicks);

void BM_CountDownFieldsToChars(benchmark::State& state) {
    char buffer[64];
    std::int32_t days = 100;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            char* p = buffer;
            for (std::int32_t v : {days, 16, 40, 0}) {
                if (v < 10) *p++ = '0';
                p = std::to_chars(p, buffer + sizeof buffer, v).ptr;
                *p++ = ':';
            }
            benchmark::DoNotOptimize(buffer);
            benchmark::ClobberMemory();
        }
        benchmark::DoNotOptimize(days);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_CountDownFieldsToChars);

struct WallScene {
    engine::Camera* camera = nullptr;
    WallBuildDrag* drag = nullptr;
    WallBuildPosController* positions = nullptr;
};

// 30 positions in a row under a camera looking down, a building held above position 1.
WallScene MakeWallScene() {
    engine::Screen::Reset();
    engine::Input::Reset();
    WallScene scene;
    engine::GameObject* eye = engine::GameObject::Create("Wall Camera");
    eye->GetTransform()->SetPosition({145.0f, 60.0f, 0.0f});
    eye->GetTransform()->SetRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
    scene.camera = eye->AddComponent<engine::Camera>();
    scene.camera->SetOrthographic(true);
    scene.camera->SetOrthographicSize(160.0f);
    scene.drag = eye->AddComponent<WallBuildDrag>();
    engine::GameObject* root = engine::GameObject::Create("WallBuildPos");
    engine::GameObject* pos = engine::GameObject::Create("Pos");
    pos->GetTransform()->SetParent(root->GetTransform(), false);
    for (int i = 1; i <= 30; ++i) {
        engine::GameObject* p = engine::GameObject::Create("Pos" + std::to_string(i));
        p->GetTransform()->SetParent(pos->GetTransform(), false);
        p->GetTransform()->SetPosition({static_cast<float>(i - 1) * 10.0f, 0.0f, 0.0f});
        p->AddComponent<engine::BoxCollider>()->SetSize({8.0f, 0.0f, 8.0f});
        p->AddComponent<WallBuildPos>()->posId = i;
    }
    scene.positions = root->AddComponent<WallBuildPosController>();
    return scene;
}

void BM_WallDragFrame(benchmark::State& state) {
    engine::Player player;
    WallScene scene = MakeWallScene();
    player.RunFrame();  // the controller and the drag start
    engine::GameObject* model = engine::GameObject::Create("Building");
    scene.drag->SetCanDrag(true);
    scene.drag->dragObj = model->AddComponent<WallBuild>();
    // Over the last position: FindPos walks all 30.
    engine::Input::SetMousePosition(scene.camera->WorldToScreenPoint({290.0f, 0.0f, 0.0f}));
    for (auto _ : state) {
        scene.drag->MouseDrag();
        benchmark::DoNotOptimize(scene.drag->nowPos.Get());
    }
}
BENCHMARK(BM_WallDragFrame);

void BM_WallDragBareRay(benchmark::State& state) {
    engine::Player player;
    WallScene scene = MakeWallScene();
    player.RunFrame();
    const engine::Vector3 screen = scene.camera->WorldToScreenPoint({290.0f, 0.0f, 0.0f});
    for (auto _ : state) {
        engine::RaycastHit hit;
        const bool got = engine::Physics::Raycast(scene.camera->ScreenPointToRay(screen), hit, 100.0f);
        benchmark::DoNotOptimize(got);
        benchmark::DoNotOptimize(hit.point);
    }
}
BENCHMARK(BM_WallDragBareRay);

}  // namespace

BENCHMARK_MAIN();
