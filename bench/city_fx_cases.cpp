// bench_city's resource tips and reward icons. The tips manager's per-frame step over 500 tips
// whose re-check timers are armed (none fires), against subtracting the frame time from 500
// floats. A burst of 10 icons taken from the pool, started and handed back, against instantiating
// 10 copies of the icon template, starting and destroying them (each burst's tweens killed and a frame run in
// both, untimed).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "city/city.h"
#include "platform/anim/position_constraint.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/player.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "ui/controls/misc/fly_item.h"
#include "util/ui_widget.h"
#include "worldmap/elements/base/net_element_data_base.h"

namespace {

// The entries are bound in a fixed order, with a null holding the fourth place ahead of the
// transform.
engine::GameObject* FxTipTemplate() {
    engine::GameObject* go = engine::GameObject::Create("ResTips");
    auto* widget = go->AddComponent<UIWidget>();
    widget->Bind(go->AddComponent<engine::Image>());
    widget->Bind(go->AddComponent<engine::PositionConstraint>());
    widget->Bind(go->AddComponent<engine::Button>());
    widget->Bind(nullptr);
    widget->Bind(go->GetTransform());
    // Switched off so that the template itself takes no part in a frame; copies of it start out
    // inactive too.
    go->SetActive(false);
    return go;
}

void BM_ResTipsFrame500(benchmark::State& state) {
    engine::Player player;
    // Registered before the first AddResTips, so it is in place by the time the prefab is put to
    // use.
    UIWidget::RegisterCopyRedirect();
    engine::GameObject* host = engine::GameObject::Create("BuildingResTipsMgr");
    auto* mgr = host->AddComponent<BuildingResTipsMgr>();
    mgr->prefab = FxTipTemplate();
    engine::Transform* follow = engine::GameObject::Create("Building")->GetTransform();
    // Ids run from 1 to 500 and are also what Tip looks up, so Tip(500) in the loop is the last
    // one added. All tips follow the same transform.
    for (int i = 1; i <= 500; ++i) {
        auto data = std::make_shared<NetElementDataBase>();
        data->SetId(i);
        mgr->AddResTips(data, follow, nullptr);
        // Set right after the tip is added, because the timer belongs to the tip and not to its
        // data. A value of 1e9 seconds is out of reach of any run.
        mgr->Tip(i)->SetdeltaTime(1.0e9f);
    }
    // Gets the first frame of the new objects over with before the timed loop calls Update by
    // hand.
    player.RunFrame();
    for (auto _ : state) {
        mgr->Update();
        benchmark::DoNotOptimize(mgr->Tip(500)->m_deltaTime);
    }
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_ResTipsFrame500);

void BM_PlainFloatLoop500(benchmark::State& state) {
    engine::Player player;
    // A frame is run first so that DeltaTime comes from a real frame, as it does in the tips case.
    player.RunFrame();
    std::vector<float> timers(500, 1.0e9f);
    std::vector<bool> started(500, true);
    for (auto _ : state) {
        const float dt = engine::Time::DeltaTime();
        // Near 1e9 a float moves in steps of 64, so taking off a frame time of a fraction of a
        // second rounds back to 1e9. The subtraction is still carried out, but no timer comes
        // nearer to zero and the branch always goes the same way.
        for (std::size_t i = 0; i < timers.size(); ++i)
            if (started[i] && (timers[i] -= dt) <= 0.0f) started[i] = false;
        benchmark::DoNotOptimize(timers.data());
    }
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_PlainFloatLoop500);

engine::GameObject* FxIconTemplate() {
    engine::GameObject* go = engine::GameObject::Create("FlyGold");
    go->AddComponent<FlyItem>();
    // The child makes a copy two objects instead of one, which the instantiating case pays for on
    // each icon.
    engine::GameObject::Create("Glow")->GetTransform()->SetParent(go->GetTransform(), false);
    go->SetActive(false);
    return go;
}

void BM_FlyBurstPooled10(benchmark::State& state) {
    engine::Player player;
    engine::GameObject* tpl = FxIconTemplate();
    engine::Transform* layer = engine::GameObject::Create("TipsNode")->GetTransform();
    engine::Transform* target = engine::GameObject::Create("Bag")->GetTransform();
    ItemsFlyManager& fly = ItemsFlyManager::Instance();
    // Fills the pool under kind 8 with the ten icons a burst takes, so the first timed burst finds
    // them waiting.
    for (int i = 0; i < 10; ++i)
        fly.RecycelItem(8, engine::Object::Instantiate(tpl));
    std::vector<engine::GameObject*> flying;
    for (auto _ : state) {
        fly.Show(8, 3000, {1.0f, 2.0f, 3.0f}, target, layer);
        // The children are listed before any is handed back, since an icon that leaves the layer
        // on its return would shift the indexes of the rest.
        flying.clear();
        for (int i = 0; i < layer->ChildCount(); ++i)
            flying.push_back(layer->GetChild(i)->GetGameObject());
        for (engine::GameObject* go : flying)
            fly.RecycelItem(8, go);
        state.PauseTiming();  // the burst's tweens go, untimed, as the next frame would take them
        // False means the tweens are dropped without being run to their end values. Left alive,
        // they would pile up from burst to burst.
        engine::DOTween::KillAll(false);
        player.RunFrame();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 10);
    // The manager is a singleton and outlives this function, so it is cleaned up while the player
    // and the pooled objects still exist.
    fly.UnRigister();
    fly.Reset();
    fly.Destroy();
}
BENCHMARK(BM_FlyBurstPooled10);

void BM_FlyBurstInstantiate10(benchmark::State& state) {
    engine::Player player;
    engine::GameObject* tpl = FxIconTemplate();
    engine::Transform* layer = engine::GameObject::Create("TipsNode")->GetTransform();
    engine::Transform* target = engine::GameObject::Create("Bag")->GetTransform();
    std::vector<engine::GameObject*> made;
    for (auto _ : state) {
        made.clear();
        for (int i = 0; i < 10; ++i) {
            engine::GameObject* go = engine::Object::Instantiate(tpl, layer);
            // The copy is inactive like its template and has to be switched on before it is shown.
            go->SetActive(true);
            go->GetComponent<FlyItem>()->Show(8, {1.0f, 2.0f, 3.0f}, target);
            made.push_back(go);
        }
        // Destroyed at once rather than at the end of a frame, so the cost falls inside the timing
        // and not into the untimed frame below.
        for (engine::GameObject* go : made)
            engine::Object::DestroyImmediate(go);
        state.PauseTiming();
        // The same untimed clean-up as in the pooled case, so the two differ only in where the
        // icons come from and go to.
        engine::DOTween::KillAll(false);
        player.RunFrame();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 10);
}
BENCHMARK(BM_FlyBurstInstantiate10);

}  // namespace
