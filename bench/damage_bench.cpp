// The two hot paths of a fight, in one program:
// - 10^6 hits through the damage formula (GetRealHarm, whose CollectFightHarm books every hit)
//   between two real fighters with full attribute tables and a small restraint table, against a
//   loop making only the hit's three draws;
// - the releasers of a battle: 200 units with two trigger skills each, updated every 0.02 s frame,
//   with 50 skill finishes a second delivered to every registered releaser, against a
//   hand-written walk doing the same work over plain records (the pause, the waiting entries and
//   every rule's draw and tests).
// The engine and the battle libraries start once for the whole program: some of their state (the
// layers of the sides, the constants) is read once per process.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "battle/skills/battle_skills_startup.h"
#include "battle/skills/skill.h"
#include "battle/skills/skill_releaser.h"
#include "battle/skills/trigger_skill_notify_manager.h"
#include "battle/targeting/damage_formula.h"
#include "battle/units/battle_units_startup.h"
#include "battle/units/fake_behaviour_manager.h"
#include "battle/units/fake_character.h"
#include "battle/units/i_targeting_links.h"
#include "bench/energy_constant.h"
#include "config/data_manager.h"
#include "config/generated/records/restraint.h"
#include "config/generated/records/skill.h"
#include "config/generated/table_enums.h"
#include "config/table_data_parse_mgr.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/random.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/time.h"
#include "util/enum_reflection_extend.h"

namespace {

// Sets the 0.02 s step and leaves the player's mode at its default.
engine::Player::Settings Frames() {
    engine::Player::Settings s;
    s.fixedDeltaTime = 0.02;
    return s;
}

// The engine and the libraries, for the life of the program.
struct Environment {
    // A member is built before the constructor body runs and destroyed after the destructor body,
    // so the engine surrounds both the startup and the reset of the libraries.
    engine::Player player{Frames()};
    Environment() {
        BattleUnits::Startup();
        BattleSkills::Startup();
    }
    ~Environment() {
        // Reverse of the startup order: skills first, then the units.
        BattleSkills::Reset();
        BattleUnits::Reset();
    }
};
// Empty until main fills it, so the engine does not start during static initialisation, and main
// can take it down before static objects are destroyed.
std::optional<Environment> environment;

// ---- Damage -------------------------------------------------------------------------------------

constexpr std::int64_t kHits = 1000000;

// Both fighters answer the same fixed kind and career, so whatever is looked up by them stays the
// same from hit to hit.
class Fighter : public FakeCharacter {
public:
    std::int32_t GetCharacterKind() override { return 1; }
    std::int32_t GetCharacterCareer() override { return 3; }
};

// The statistics the hits book, summed.
class Booking : public ITargetingLinks {
public:
    void AddDamage(bool, ICharacter&, float v) override { dealt += v; }
    void AddTakeDamage(bool, ICharacter&, float v) override { taken += v; }
    void AddInvulnerDamage(bool, ICharacter&, float v) override { overkill += v; }
    // Doubles, because adding a million small floats to a growing float total would round parts of
    // them away.
    double dealt = 0, taken = 0, overkill = 0;
};

Fighter* MakeFighter(const char* name) {
    auto* f = FakeBehaviourManager::AddComponent<Fighter>(engine::GameObject::Create(name));
    ObserverDictionary& attrs = f->DictAttrsData();
    // Gives every value of AttrEnum an entry of 0 before the real numbers go in, so no attribute
    // is absent from the table. Walking the enum by reflection also covers values added to it
    // later.
    for (const auto& [value, attr] :
         EnumReflectionExtend::ValueToEnum<AttrEnum>(&Rw::Reflection::TypeOf<AttrEnum>())) {
        (void)value;
        attrs.Set(attr, 0.0f);
    }
    attrs.Set(AttrEnum::attBase, 120.0f);
    attrs.Set(AttrEnum::hitProp, 0.95f);
    attrs.Set(AttrEnum::criProp, 0.3f);
    attrs.Set(AttrEnum::criDamProp, 1.5f);
    attrs.Set(AttrEnum::doubleCritHurtProp, 0.05f);
    attrs.Set(AttrEnum::defBase, 40.0f);
    attrs.Set(AttrEnum::defcriProp, 0.1f);
    attrs.Set(AttrEnum::evaBaseProp, 0.05f);
    attrs.Set(AttrEnum::harmReduceProp, 1.0f);
    attrs.Set(AttrEnum::fireAtk, 10.0f);
    attrs.Set(AttrEnum::fireDef, 5.0f);
    f->SetLevel(5);
    // Far above what the run can deal: with a base attack of 120, even a million hits of 500 come
    // to 5.0e8, half of this.
    f->SetHp(1.0e9f);
    return f;
}

DataIndex::BoundList<restraint> Restraint() {
    auto rows = std::make_shared<DataIndex::RowList<restraint>>();
    // Pairs of attacker key and defender key; every row carries the same factor of 0.1.
    const char* keys[][2] = {{"1|1", "1|2"}, {"2|3", "1|2"}, {"1|2", "1|3"}, {"2|1", "2|2"}, {"1|1", "1|1"}};
    for (const auto& k : keys) {
        auto r = std::make_unique<restraint>();
        r->restraintAtt = k[0];
        r->restraintDef = k[1];
        r->restraintNum = 0.1f;
        rows->push_back(std::move(r));
    }
    return rows;
}

// Installs the booking and the restraint rows, runs the hits, then takes both out again so that
// later benchmarks don't see them. The local shared pointer keeps the sums readable at the end.
void BM_GetRealHarm(benchmark::State& state) {
    auto booking = std::make_shared<Booking>();
    BattleLinks::SetTargeting(booking);
    DataManager::Instance().restraintData = Restraint();
    Fighter* a = MakeFighter("attacker");
    Fighter* t = MakeFighter("target");
    DamageTeamState team;
    team.mCriticalCorrect = 1.0f;
    team.mAntiRiotCorrect = 0.2f;
    // A fixed seed makes the run repeatable, so dealt/hit can be compared between two builds.
    // BM_ThreeDraws starts from the same one.
    engine::Random::InitState(42);
    for (auto _ : state) {
        // Passed by reference, so they are declared anew for each hit and no result leaks from one
        // hit into the next.
        bool bCrit = false;
        bool doubleCrit = false;
        const float harm = DamageFormula(team).GetRealHarm(1.0f, a, 1, t, bCrit, doubleCrit, 1.0f);
        benchmark::DoNotOptimize(harm);
    }
    // A check on the result as well as the speed: if this average moves, the formula's outcome has
    // changed and not just its cost.
    state.counters["dealt/hit"] = booking->dealt / static_cast<double>(state.iterations());
    // The links and the rows are removed before the fighters are destroyed.
    BattleLinks::SetTargeting(nullptr);
    DataManager::Instance().restraintData = nullptr;
    engine::DestroyImmediate(a->GameObject());
    engine::DestroyImmediate(t->GameObject());
}
// The count is fixed instead of left to the library, so both benchmarks cover the same number of
// hits.
BENCHMARK(BM_GetRealHarm)->Iterations(kHits)->Unit(benchmark::kNanosecond);

// The cost of the random numbers alone; what BM_GetRealHarm takes beyond this is the formula and
// the booking.
void BM_ThreeDraws(benchmark::State& state) {
    engine::Random::InitState(42);
    for (auto _ : state) {
        float sum = engine::Random::Value();
        sum += engine::Random::Value();
        sum += engine::Random::Value();
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ThreeDraws)->Iterations(kHits)->Unit(benchmark::kNanosecond);

// ---- Releasers ----------------------------------------------------------------------------------

constexpr int kUnits = 200;

// Always in the fight and never losing health, so the number of working releasers stays the same
// for the whole run.
class BenchFighter : public FakeCharacter {
public:
    bool IntoFighter() override { return true; }
    float Hp() override { return 100.0f; }
};

// A trigger skill that ends as soon as it is used.
class BenchSkill : public Skill {
public:
    void UseSkill(bool) override {
        lastCastTime = time();
        // Reports the finish from inside UseSkill, so the skill is never left running between
        // frames. The callback is tested first because it may not be set.
        if (OnSkillFinished) OnSkillFinished(skillId, true, nullptr);
    }
};

// The world of BM_Releasers: two table rows, the hook that serves them, 200 units and a releaser
// for each. The library may call the benchmark function several times while it looks for an
// iteration count, so the destructor has to undo everything registered outside this object.
struct Battle {
    bench::EnergyConstant energy;
    std::map<std::int32_t, std::unique_ptr<::skill>> rows;
    std::vector<BenchFighter*> units;
    std::vector<std::unique_ptr<SkillReleaser>> releasers;
    int event = 0;

    Battle() {
        // The skill class, the rows and the hook are set up before the first SkillReleaserInit, so
        // that what a releaser looks up by id is already there.
        SkillClassRegistry::Register(0, [] { return std::make_unique<BenchSkill>(); });
        // A finish of an enemy's skill of id 51 or 52 (one in three), due 1 s later; and any
        // skill start of the own side, at once, at chance 0.3.
        AddRow(6100, "9|1@1&1&0&0&0&51@52&7");
        AddRow(6200, "9|0@0&2&0&0&0&0&0&0.3");
        // Answers GetSkillById from the local rows, with null for an unknown id, so no real table
        // is needed. The lambda holds this, which is why the destructor must clear the hook.
        Rw::Patch::Registry::Instance()
            .Find("DataManager", "GetSkillById")
            ->Set<const ::skill*(DataManager*, std::int32_t)>(
                [this](DataManager*, std::int32_t id) -> const ::skill* {
                    const auto it = rows.find(id);
                    return it == rows.end() ? nullptr : it->second.get();
                });
        for (int i = 0; i < kUnits; ++i) {
            engine::GameObject* go = engine::GameObject::Create("unit");
            // Even units go to layer 9 and odd ones to layer 8: two sides of 100.
            go->SetLayer(i % 2 ? 8 : 9);
            BenchFighter* unit = FakeBehaviourManager::AddComponent<BenchFighter>(go);
            auto r = std::make_unique<SkillReleaser>();
            const std::int32_t ids[] = {6100, 6200};
            r->SkillReleaserInit(ids, unit);
            r->SkillReleaseEnable(false);
            units.push_back(unit);
            releasers.push_back(std::move(r));
        }
    }
    ~Battle() {
        // Releasers go first, while the units they were set up with still exist. The hook is
        // cleared before the rows it reads are destroyed along with the members.
        releasers.clear();
        for (BenchFighter* unit : units)
            engine::DestroyImmediate(unit->GameObject());
        Rw::Patch::Registry::Instance().Find("DataManager", "GetSkillById")->Clear();
        TableSkillPasstiveParseMgr::Clear();
        SkillClassRegistry::Clear();
        TriggerSkillNotifyManager::Instance().ClearRegisters();
    }
    // The map owns the row, so the pointers the hook gives out hold until this object goes. Adding
    // an id a second time would replace the row and end the earlier one.
    void AddRow(std::int32_t id, const char* passive) {
        auto row = std::make_unique<::skill>();
        row->Id = id;
        row->skillType = static_cast<std::int32_t>(SkillTypeEnum::PassiveSkill);
        row->PassiveType = passive;
        row->FindTarget = "0";
        row->RepeatAttack = {1, 0};
        rows[id] = std::move(row);
    }

    // One frame: every releaser's update, and a skill finish in one frame of every two.
    void Frame() {
        // Time moves on first, so the updates below see this frame's clock.
        environment->player.RunFrames(1);
        for (auto& r : releasers)
            r->Update();
        if (++event % 2 == 0) {
            // The event number is even here, so the caster is always an even unit, on layer 9. The
            // skill ids run 53, 52, 51 for events 2, 4, 6 and then repeat.
            BenchFighter* caster = units[static_cast<std::size_t>(event) % units.size()];
            TriggerSkillNotifyManager::Instance().NotifyReleaseSkill(1, 1, 1, 51 + event % 3, caster,
                                                                     SkillPhase::Finish);
        }
    }
};

void BM_Releasers(benchmark::State& state) {
    engine::Random::InitState(42);
    Battle battle;
    for (auto _ : state)
        battle.Frame();
    // One item is one unit in one frame, as in BM_HandWalk, so the two rates compare directly.
    state.SetItemsProcessed(state.iterations() * kUnits);
}
BENCHMARK(BM_Releasers);

// The same work by hand: plain records, no tables, no virtual calls.
struct Rule {
    // 1 wants a caster on another layer, 2 one on the same layer.
    std::int32_t camp;
    // Either id may match; 0 in id1 accepts any skill.
    std::int32_t id1, id2;
    std::int32_t phase;
    float chance;
    float wait;
};
struct Unit {
    int layer;
    // curWait is the time since the pause began and waitTime the length of the pause.
    float curWait = 0, waitTime = 0;
    bool paused = false;
    // Moment at which each rule's release is due; a negative value means none is waiting.
    float due[2] = {-1, -1};
    Rule rules[2];
};

void BM_HandWalk(benchmark::State& state) {
    engine::Random::InitState(42);
    std::vector<Unit> units(kUnits);
    for (int i = 0; i < kUnits; ++i) {
        units[static_cast<std::size_t>(i)].layer = i % 2 ? 8 : 9;
        // In field order: camp, id1, id2, phase, chance, wait. These two rules stand for rows 6100
        // and 6200 of Battle.
        units[static_cast<std::size_t>(i)].rules[0] = {1, 51, 52, 7, 1.0f, 1.0f};
        units[static_cast<std::size_t>(i)].rules[1] = {2, 0, 0, 0, 0.3f, 0.0f};
    }
    int event = 0;
    std::int64_t released = 0;
    for (auto _ : state) {
        // Runs the same engine frame as Battle::Frame, so both benchmarks carry its cost and read
        // a clock that moves alike.
        environment->player.RunFrames(1);
        const float now = engine::Time::GetTime();
        const float dt = engine::Time::DeltaTime();
        for (Unit& u : units) {
            u.curWait += dt;
            // A paused unit does not look at its due entries, so a release can come later than its
            // moment, by up to the length of the pause.
            if (u.paused && u.curWait < u.waitTime) continue;
            u.paused = false;
            bool any = false;
            for (float& d : u.due)
                if (d >= 0 && now >= d) {
                    d = -1;
                    any = true;
                    ++released;
                    // One release per unit and frame; if both entries are due, the second waits
                    // for the next frame.
                    break;
                }
            // With nothing to release the unit rests for 0.5 s, about 25 frames of 0.02 s. After a
            // release it stays awake and looks again in the next frame.
            if (!any) {
                u.waitTime = 0.5f;
                u.curWait = 0;
                u.paused = true;
            }
        }
        if (++event % 2 == 0) {
            const Unit& caster = units[static_cast<std::size_t>(event) % units.size()];
            const std::int32_t id = 51 + event % 3;
            // Walks from the last unit to the first. The test comes before the decrement, so the
            // unsigned index ends the loop at 0 without wrapping into the body.
            for (std::size_t i = units.size(); i-- > 0;) {
                Unit& u = units[i];
                for (int k = 0; k < 2; ++k) {
                    const Rule& r = u.rules[k];
                    // Drawn before any test, so each event costs 400 draws whether or not a rule
                    // fits. Moving it below the tests would change both the cost and the random
                    // sequence.
                    const float draw = engine::Random::Range(0.0f, 1.0f);
                    if (r.phase != 7 || draw > r.chance) continue;
                    if (!(r.id1 == 0 || r.id1 == id || r.id2 == id)) continue;
                    const bool same = u.layer == caster.layer;
                    if ((r.camp == 1 && same) || (r.camp == 2 && !same)) continue;
                    // One slot per rule: a new match overwrites the moment of one still waiting.
                    u.due[k] = now + r.wait;
                }
            }
        }
        benchmark::DoNotOptimize(released);
    }
    state.SetItemsProcessed(state.iterations() * kUnits);
}
BENCHMARK(BM_HandWalk);

}  // namespace

// Written out instead of using BENCHMARK_MAIN because the environment has to exist around the
// runs.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Leaves on an unknown argument before the engine has been started.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // The benchmarks use environment without testing it, so it must be filled before they run.
    environment.emplace();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    environment.reset();
    return 0;
}
