// A frame of 1000 fighting units (their own per-frame work, which ticks their state machines and
// places their HP panels) against the bare fan-out of their hosts, and the panel placement alone
// against a plain loop of the same two projections.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/units/battle_links.h"
#include "battle/units/battle_modes.h"
#include "battle/units/battle_units_startup.h"
#include "battle/units/fake_behaviour_manager.h"
#include "battle/units/fake_mono.h"
#include "battle/units/hero.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/unit_fsm.h"
#include "battle/units/unit_hp_panel.h"
#include "bench/bench_paths.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/render/camera.h"
#include "platform/resource/resource_component.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"
#include "platform/ui/slider.h"
#include "util/game_entry.h"

namespace {

// Battle builds a scene of 1000 objects, either with a counting behaviour or with a fighting Hero
// and its HP panel, and runs setup frames until the panels are loaded. The timed loops then call
// the hosts or heroes directly instead of running player frames, so the engine's own frame cost
// stays out of the numbers. Battle also fills static links, the game entry and the resource
// component, which its destructor resets so that the next benchmark can build a fresh scene.
constexpr int kUnits = 1000;

// Answers the units' questions about the battle: the status is always fighting and blood is always
// shown, so the units do not drop out of their fighting work during a run.
class BenchFlow : public IBattleFlowLinks {
public:
    std::int32_t curGameStatus() const override { return kGameStatusFighting; }
    bool IsShowBlood() const override { return true; }
    engine::GameObject* hpPannel() override { return parent; }
    // Not owned, and null until Battle creates the panel parent; Battle sets it before handing the
    // flow to the links.
    engine::GameObject* parent = nullptr;
};

// The smallest behaviour a host can forward to: its update bumps a counter, so what the bare
// benchmark measures is almost wholly the forwarding.
class Ticker : public FakeBehaviour {
public:
    LifeFlag GetLifeFlag() override { return static_cast<LifeFlag>(7); }
    void Awake() override {}
    void Start() override {}
    void Update() override { ++ticks; }
    void OnDestroy() override {}
    std::int64_t ticks = 0;
};

engine::Player::Settings Frames() {
    engine::Player::Settings s;
    s.fixedDeltaTime = 0.02;
    return s;
}

struct Battle {
    // The player is declared first among the members, so it exists before the body creates game
    // objects and is destroyed after the other members. The flow comes from its default
    // initializer and is therefore ready when the body uses it.
    explicit Battle(bool units) : player(Frames()) {
        BattleUnits::Startup();
        flow->parent = engine::GameObject::Create("HpPannel");
        engine::RectTransform::GetOrAdd(flow->parent);
        BattleLinks::SetFlow(flow);
        auto* cam = engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform()->SetPosition({0, 10, -20});
        cam->AddComponent<engine::Camera>();
        auto* ui = engine::GameObject::Create("UICamera");
        ui->GetTransform()->SetPosition({0, 0, -10});
        // BM_PlainProjections later reads this same camera back through GameEntry::HpCamera().
        engine::GameObject::Create("GameEntry")->AddComponent<GameEntry>()->hpCamera =
            ui->AddComponent<engine::Camera>();
        resource = std::make_shared<engine::ResourceComponent>(std::string(bench::DemoContentDir()),
                                                               engine::AssetFolder::ReadOn::Caller);
        GameEntry::SetResource(resource);
        GameEntry::EnsureUpdateRunner();
        for (int i = 0; i < kUnits; ++i) {
            auto* go = engine::GameObject::Create("unit");
            // Lays the units out in 40 columns and 25 rows: unit 0 stands at (-20, 0, 0) and unit
            // 999 at (19, 0, 24). The row is an integer division done before the cast, so a row
            // shares one whole z value.
            go->GetTransform()->SetPosition(
                {static_cast<float>(i % 40) - 20.0f, 0, static_cast<float>(i / 40)});
            // The bare variant stops here: it gets a host with a Ticker but no model, state
            // machine or panel, and heroes stays empty.
            if (!units) {
                FakeBehaviourManager::AddComponent<Ticker>(go);
                hosts.push_back(FakeBehaviourManager::GetMono(go));
                continue;
            }
            // The model has to be the unit's first child, because BM_PlainProjections finds it
            // with GetChild(0).
            engine::GameObject::Create("Model")->GetTransform()->SetParent(go->GetTransform(), false);
            auto* hero = FakeBehaviourManager::AddComponent<Hero>(go);
            hero->_hp = hero->maxHp = 1000.0f;
            // The machine must exist before a state can be chosen on it.
            hero->CreateFSM();
            hero->ChangeFsmState(PlayerFSM::AttackState);
            // The panel may not be there when this call returns, which is why the constructor
            // waits for it below.
            hero->InitHpPanel(CharacterHpType::Soldier);
            heroes.push_back(hero);
            hosts.push_back(FakeBehaviourManager::GetMono(go));
        }
        player.RunFrames(3);  // deferred starts done, lists built
        // Gives the panels at most 20 more frames and stops as soon as they are in. Without units
        // there is nothing to wait for and no extra frame runs.
        for (int i = 0; i < 20 && !AllLoaded(); ++i)
            player.RunFrames(1);
        // Shows the panels that have loaded; a hero whose panel is still null is passed over.
        for (Hero* hero : heroes)
            if (engine::GameObject* panel = hero->HpPanel().hpPanel.Get()) panel->SetActive(true);
        // Done after the last setup frame, since the timed loops call these hosts directly and run
        // no player frame that could come in between.
        for (FakeMono* host : hosts)
            host->update_list = false;
    }
    // True for an empty hero list, so the bare variant counts as loaded at once.
    bool AllLoaded() const {
        for (Hero* hero : heroes)
            if (!hero->HpPanel().hpPanel) return false;
        return true;
    }
    // Undoes the process-wide state while the player still exists. The game entry is destroyed
    // immediately rather than at a later frame, since no further frame runs here, and the static
    // main camera pointer is nulled because its scene is about to go.
    ~Battle() {
        heroes.clear();
        GameEntry::SetResource(nullptr);
        if (GameEntry* entry = GameEntry::Instance())
            engine::Object::DestroyImmediate(entry->GetGameObject());
        FakeCharacter::mMainCamera = nullptr;
        BattleUnits::Reset();
        BattleLinks::ResetAll();
    }

    engine::Player player;
    std::shared_ptr<BenchFlow> flow = std::make_shared<BenchFlow>();
    // Hosts and heroes are plain pointers into the scene; clearing or destroying these lists
    // destroys no object.
    std::vector<FakeMono*> hosts;
    std::shared_ptr<engine::ResourceComponent> resource;
    std::vector<Hero*> heroes;
};

// The bare fan-out: each host forwards its frame calls to one behaviour.
void BM_BareFanOut(benchmark::State& state) {
    Battle battle(false);
    for (auto _ : state)
        for (FakeMono* host : battle.hosts) {
            host->Update();
            host->FixedUpdate();
            host->LateUpdate();
        }
    state.SetItemsProcessed(state.iterations() * kUnits);
}
BENCHMARK(BM_BareFanOut)->Unit(benchmark::kMicrosecond);

// The fighting units' frame: the host's calls; the unit's update places its panel and ticks its
// machine.
void BM_FightingUnitsFrame(benchmark::State& state) {
    Battle battle(true);
    for (auto _ : state)
        for (FakeMono* host : battle.hosts) {
            host->Update();
            host->FixedUpdate();
            host->LateUpdate();
        }
    state.SetItemsProcessed(state.iterations() * kUnits);
}
BENCHMARK(BM_FightingUnitsFrame)->Unit(benchmark::kMicrosecond);

// Calls just the placement step of each hero, so the difference from BM_FightingUnitsFrame is the
// host forwarding, the state machine and the rest of the unit's update.
void BM_PanelPlacement(benchmark::State& state) {
    Battle battle(true);
    for (auto _ : state)
        for (Hero* hero : battle.heroes)
            hero->UpdateHpPanelPos();
    state.SetItemsProcessed(state.iterations() * kUnits);
}
BENCHMARK(BM_PanelPlacement)->Unit(benchmark::kMicrosecond);

// The floor: the two projections and the write, in a plain loop over the same objects.
void BM_PlainProjections(benchmark::State& state) {
    Battle battle(true);
    engine::Camera* camera = engine::Camera::Main();
    engine::Camera* ui = GameEntry::HpCamera();
    // The pointers are resolved once before timing, so the loop pays for no child lookup, handle
    // access or camera search.
    struct Item {
        engine::Transform* model;
        engine::RectTransform* parent;
        engine::RectTransform* rect;
    };
    std::vector<Item> items;
    for (Hero* hero : battle.heroes)
        items.push_back({hero->Transform()->GetChild(0), hero->HpPanel().hpParentPanelRectTransform.Get(),
                         hero->HpPanel().hpPanelRectTransform.Get()});
    for (auto _ : state)
        for (const Item& item : items) {
            // The anchor lies 2 units above the model's origin: a model at (-20, 0, 0) gives (-20,
            // 2, 0). The main camera turns that into a screen point, whose z is dropped, and the
            // UI camera turns the point into the parent's local space, where it is written as the
            // panel's position.
            engine::Vector3 anchor = item.model->Position();
            anchor.y += 2.0f;
            const engine::Vector3 screen = camera->WorldToScreenPoint(anchor);
            engine::Vector2 local{};
            engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
                item.parent, engine::Vector2{screen.x, screen.y}, ui, local);
            item.rect->SetAnchoredPosition(local);
        }
    state.SetItemsProcessed(state.iterations() * kUnits);
}
BENCHMARK(BM_PlainProjections)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
