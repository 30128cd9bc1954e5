// Skill animation events in a battle: 300 units play one shared 1.5 s cast clip that carries 200
// events of 20 skill rows (10 each: 5 damage, 4 projectile and the end event); every unit releases
// one of the rows, so the units deal 1,000 damage events a second. Each 0.02 s frame steps the animators,
// which send the due events to the units' receivers, which act on their own row only. Against a
// scan of a sorted array of the same events by each unit's clip time, doing the same row test.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/skills/battle_skills_startup.h"
#include "battle/skills/skill.h"
#include "battle/skills/skill_anim_event.h"
#include "battle/skills/skill_releaser.h"
#include "battle/units/battle_units_startup.h"
#include "battle/units/fake_behaviour_manager.h"
#include "battle/units/fake_character.h"
#include "config/data_manager.h"
#include "config/generated/records/TDSkillFrameData.h"
#include "config/generated/records/skill.h"
#include "config/table_data_parse_mgr.h"
#include "foundation/patch/patch_hook.h"
#include "platform/anim/animation_clip.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"

namespace {

constexpr int kUnits = 300;
constexpr int kRows = 20;
constexpr int kEventsPerRow = 10;  // 5 damage, 4 projectile and the end event at 0.9
constexpr float kClipLength = 1.5f;
constexpr int kFramesPerIteration = 50;  // 1 s

class BenchFighter : public FakeCharacter {
public:
    bool IntoFighter() override { return true; }
    float Hp() override { return 100.0f; }
    engine::Animator* Animator() override { return animator; }
    void AttackHarm(std::int32_t, float) override { ++hits; }
    void SpawnBullet(std::int32_t, std::int32_t, ICharacter*) override {}

    engine::Animator* animator = nullptr;
    std::int64_t hits = 0;
};

engine::Player::Settings Frames() {
    engine::Player::Settings s;
    s.fixedDeltaTime = 0.02;
    return s;
}

// Row r's event k at this fraction of the clip: the rows' events interleave over the clip.
float Fraction(int r, int k) {
    return (static_cast<float>(k * kRows + r) + 0.5f) / static_cast<float>(kRows * kEventsPerRow);
}

struct Battle {
    engine::Player player{Frames()};
    std::map<std::int32_t, std::unique_ptr<::skill>> rows;
    std::shared_ptr<engine::RuntimeAnimatorController> controller =
        std::make_shared<engine::RuntimeAnimatorController>("unit");
    std::vector<BenchFighter*> units;

    Battle() {
        BattleUnits::Startup();
        BattleSkills::Startup();
        SkillClassRegistry::Register(0, [] { return std::make_unique<Skill>(); });
        auto clip = std::make_shared<engine::AnimationClip>("attack");
        clip->SetLength(kClipLength);
        clip->SetWrapMode(engine::WrapMode::Loop);
        controller->AddClip(clip);
        for (int r = 0; r < kRows; ++r) {
            auto row = std::make_unique<::skill>();
            row->Id = 5001 + r * 10;
            row->skillType = static_cast<std::int32_t>(SkillTypeEnum::ActiveSkills);
            row->LastAnimation = "attack";
            for (int k = 0; k < kEventsPerRow - 1; ++k) {
                auto e = std::make_unique<TDSkillFrameData>();
                e->time = Fraction(r, k);
                e->args = k % 2 ? "3001" : "1";
                (k % 2 ? row->projectileTime : row->HitDamageTime).push_back(std::move(e));
            }
            rows[row->Id] = std::move(row);
        }
        Rw::Patch::Registry::Instance()
            .Find("DataManager", "GetSkillById")
            ->Set<const ::skill*(DataManager*, std::int32_t)>(
                [this](DataManager*, std::int32_t id) -> const ::skill* {
                    const auto it = rows.find(id);
                    return it == rows.end() ? nullptr : it->second.get();
                });
        for (int i = 0; i < kUnits; ++i) {
            engine::GameObject* go = engine::GameObject::Create("unit");
            BenchFighter* unit = FakeBehaviourManager::AddComponent<BenchFighter>(go);
            engine::GameObject* model = engine::GameObject::Create("model");
            model->GetTransform()->SetParent(go->GetTransform(), false);
            unit->animator = model->AddComponent<engine::Animator>();
            unit->animator->SetController(controller);
            unit->animator->Play("attack", -1, static_cast<float>(i) / kUnits);  // spread over the clip
            auto releaser = std::make_shared<SkillReleaser>();
            unit->skillReleaser = releaser;
            const std::int32_t id = 5001 + (i % kRows) * 10;
            const std::int32_t ids[] = {id};
            releaser->SkillReleaserInit(ids, unit);
            releaser->ModifyCurReleaseSkillId(id);
            SkillAnimatorEvent::GetOrAdd(*unit);
            units.push_back(unit);
        }
    }
    ~Battle() {
        Rw::Patch::Registry::Instance().Find("DataManager", "GetSkillById")->Clear();
        SkillClassRegistry::Clear();
        BattleSkills::Reset();
        BattleUnits::Reset();
    }
    std::int64_t Hits() const {
        std::int64_t n = 0;
        for (const BenchFighter* u : units)
            n += u->hits;
        return n;
    }
};

void BM_SharedClipEvents(benchmark::State& state) {
    Battle battle;
    const std::size_t events = battle.controller->AnimationClips().front()->Events().size();
    if (events != kRows * kEventsPerRow) state.SkipWithError("the clip does not hold 200 events");
    const std::int64_t before = battle.Hits();
    // The animators' own step, as the player's animator pass runs it each frame.
    for (auto _ : state)
        for (int f = 0; f < kFramesPerIteration; ++f)
            for (BenchFighter* u : battle.units)
                u->animator->Update(0.02f);
    state.counters["damage/s"] =
        static_cast<double>(battle.Hits() - before) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * kUnits * kFramesPerIteration);
}
BENCHMARK(BM_SharedClipEvents)->Unit(benchmark::kMillisecond);

// The same work over plain records: per unit and frame, the due run of a sorted array by binary
// search, each due event's row compared with the unit's.
struct Due {
    float time;
    std::int32_t row;
    bool damage;
};
struct Runner {
    float time;
    std::int32_t row;
    std::int64_t hits = 0;
};

void BM_SortedArrayScan(benchmark::State& state) {
    std::vector<Due> clip;
    for (int r = 0; r < kRows; ++r)
        for (int k = 0; k < kEventsPerRow; ++k)
            clip.push_back({Fraction(r, k) * kClipLength, 5001 + r * 10, k % 2 == 0});
    std::sort(clip.begin(), clip.end(), [](const Due& a, const Due& b) { return a.time < b.time; });
    std::vector<Runner> units;
    for (int i = 0; i < kUnits; ++i)
        units.push_back({kClipLength * static_cast<float>(i) / kUnits, 5001 + (i % kRows) * 10});
    const float dt = 0.02f;
    std::int64_t total = 0;
    for (auto _ : state) {
        for (int f = 0; f < kFramesPerIteration; ++f) {
            for (Runner& u : units) {
                float from = u.time, to = u.time + dt;
                const auto visit = [&](float lo, float hi) {
                    auto it = std::upper_bound(clip.begin(), clip.end(), lo,
                                               [](float t, const Due& d) { return t < d.time; });
                    for (; it != clip.end() && it->time <= hi; ++it)
                        if (it->row == u.row && it->damage) ++u.hits;
                };
                if (to < kClipLength) {
                    visit(from, to);
                } else {
                    visit(from, kClipLength);
                    to -= kClipLength;
                    visit(-1.0f, to);
                }
                u.time = to;
            }
        }
        for (const Runner& u : units)
            total += u.hits;
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kUnits * kFramesPerIteration);
}
BENCHMARK(BM_SortedArrayScan)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
