// Skill animation events in a battle: 300 units play one shared 1.5 s cast clip that carries 200
// events of 20 skill rows (10 each: 5 damage, 4 projectile and the end event); every unit releases
// one of the rows, so the units deal 1,000 damage events a second. Each 0.02 s frame steps the animators,
// which send the due events to the units' receivers, which act on their own row only. Against a
// scan of a sorted array of the same events by each unit's clip time, doing the same row test.
//
// The hits' area search in the same battle: 300 units stand in two facing blocks of 150, and each
// damage event (1,000 a second) is one unit's skill finding the enemies inside a 5 x 3.4 rectangle
// round its target through Skill::FindNewActionTargets, against a plain loop doing the same two
// dot products over plain records of the same positions.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/skills/battle_skills_startup.h"
#include "battle/skills/skill.h"
#include "battle/skills/skill_anim_event.h"
#include "battle/skills/skill_releaser.h"
#include "battle/targeting/form_type.h"
#include "battle/targeting/target_filters.h"
#include "battle/units/battle_units_startup.h"
#include "battle/units/fake_behaviour_manager.h"
#include "battle/units/fake_character.h"
#include "bench/energy_constant.h"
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
    bench::EnergyConstant energy;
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
            row->RepeatAttack = {1, 0};
            row->PassiveType = "0";
            row->FindTarget = "0";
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

constexpr int kColumns = 15;
constexpr int kRanks = 10;  // per side: 15 x 10 = 150
constexpr float kSpacing = 1.5f;
constexpr int kSearchesPerIteration = 1000;  // 1 s of damage events
constexpr float kAreaDepth = 5.0f;
constexpr float kAreaWidth = 3.4f;
constexpr std::int32_t kAreaSkill = 7001;

// Unit i of a side: column i % 15, rank i / 15, the ranks stepping away from the other side.
engine::Vector3 Place(int i, bool hero) {
    const float x = static_cast<float>(i % kColumns) * kSpacing;
    const float z = 2.0f + static_cast<float>(i / kColumns) * kSpacing;
    return {x, 0.0f, hero ? -z : z};
}
// The enemy unit i aims at: its own rank, a few columns along, so the skills face every way.
int Opposite(int i) {
    return (i / kColumns) * kColumns + (i % kColumns + i / kColumns) % kColumns;
}
constexpr int kSide = kColumns * kRanks;

struct Field {
    bench::EnergyConstant energy;
    engine::Player player{Frames()};
    ::skill row;
    std::vector<BenchFighter*> units;  // the player side's 150, then the enemies' 150
    std::vector<std::unique_ptr<Skill>> skills;

    Field() {
        BattleUnits::Startup();
        BattleSkills::Startup();
        row.Id = kAreaSkill;
        row.skillType = static_cast<std::int32_t>(SkillTypeEnum::ActiveSkills);
        row.AttackType = 1;
        row.FindTarget = "0";
        row.Range = 4;
        row.RepeatAttack = {1, 0};
        row.PassiveType = "0";
        Rw::Patch::Registry::Instance()
            .Find("DataManager", "GetSkillById")
            ->Set<const ::skill*(DataManager*, std::int32_t)>(
                [this](DataManager*, std::int32_t id) -> const ::skill* {
                    return id == row.Id ? &row : nullptr;
                });
        for (int i = 0; i < 2 * kSide; ++i) {
            engine::GameObject* go = engine::GameObject::Create("unit");
            go->GetTransform()->SetPosition(Place(i % kSide, i < kSide));
            units.push_back(FakeBehaviourManager::AddComponent<BenchFighter>(go));
        }
        for (int i = 0; i < 2 * kSide; ++i) {
            BenchFighter* unit = units[static_cast<std::size_t>(i)];
            const int enemies = i < kSide ? kSide : 0;
            unit->curTargetCharacter =
                LiveRef<ICharacter>(units[static_cast<std::size_t>(enemies + Opposite(i % kSide))]);
            auto s = std::make_unique<Skill>();
            s->Init(unit, kAreaSkill, 1, [](std::int32_t, bool, const engine::AnimationEvent*) {});
            s->mSkillFormType = FormType(ActionFormType::RectangleContains, kAreaDepth, kAreaWidth, {0}, {0});
            s->mSkillCenterPointType = CenterPointType(ActionCenterType::Target, 0, 0);
            // The candidates the skill keeps for its cast: the whole other side.
            s->campTargets.assign(units.begin() + enemies, units.begin() + enemies + kSide);
            skills.push_back(std::move(s));
        }
    }
    ~Field() {
        skills.clear();
        Rw::Patch::Registry::Instance().Find("DataManager", "GetSkillById")->Clear();
        BattleSkills::Reset();
        BattleUnits::Reset();
    }
};

void BM_SkillActionTargets(benchmark::State& state) {
    Field field;
    std::int64_t hits = 0;
    std::size_t next = 0;
    for (auto _ : state) {
        for (int k = 0; k < kSearchesPerIteration; ++k) {
            field.skills[next]->FindNewActionTargets();
            hits += static_cast<std::int64_t>(field.units[next]->CurSkillActionTargets().size());
            next = next + 1 == field.skills.size() ? 0 : next + 1;
        }
    }
    if (hits == 0) state.SkipWithError("the areas hit nobody");
    state.counters["hits/search"] =
        static_cast<double>(hits) / static_cast<double>(state.iterations() * kSearchesPerIteration);
    state.counters["search"] = benchmark::Counter(
        kSearchesPerIteration, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SkillActionTargets)->Unit(benchmark::kMillisecond);

// The same searches over plain positions: the direction to the target and its quarter turn, and
// per enemy the two dot products of its offset from the target.
struct Spot {
    float x;
    float z;
};

void BM_PlainAreaLoop(benchmark::State& state) {
    std::vector<Spot> spots;
    for (int i = 0; i < 2 * kSide; ++i) {
        const engine::Vector3 p = Place(i % kSide, i < kSide);
        spots.push_back({p.x, p.z});
    }
    std::vector<const Spot*> hit;
    std::int64_t hits = 0;
    std::size_t next = 0;
    const float halfDepth = kAreaDepth * 0.5f, halfWidth = kAreaWidth * 0.5f;
    for (auto _ : state) {
        for (int k = 0; k < kSearchesPerIteration; ++k) {
            const int i = static_cast<int>(next);
            const std::size_t enemies = i < kSide ? kSide : 0;
            const Spot self = spots[next];
            const Spot target = spots[enemies + static_cast<std::size_t>(Opposite(i % kSide))];
            float fx = target.x - self.x, fz = target.z - self.z;
            const float length = std::sqrt(fx * fx + fz * fz);
            fx /= length;
            fz /= length;
            const float rx = fz, rz = -fx;
            hit.clear();
            for (std::size_t e = enemies; e < enemies + kSide; ++e) {
                const float dx = spots[e].x - target.x, dz = spots[e].z - target.z;
                if (std::fabs(dx * fx + dz * fz) <= halfDepth && std::fabs(dx * rx + dz * rz) < halfWidth)
                    hit.push_back(&spots[e]);
            }
            hits += static_cast<std::int64_t>(hit.size());
            next = next + 1 == spots.size() ? 0 : next + 1;
        }
        benchmark::DoNotOptimize(hit.data());
    }
    state.counters["hits/search"] =
        static_cast<double>(hits) / static_cast<double>(state.iterations() * kSearchesPerIteration);
    state.counters["search"] = benchmark::Counter(
        kSearchesPerIteration, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlainAreaLoop)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
