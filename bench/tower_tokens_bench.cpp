// The token passes of a tower-defence board: 20 heroes with user tokens standing on 20 points, 1000
// token rows (200 tokens of one token row, one level row, two merge/star rows and one skill row
// each), then 100 point-token updates as the mode's AddBuff makes them (the point's hero
// recomputed after each). One iteration is the whole board once. The rows are found through
// DataManager's indexes, and again with the same lookups patched to walk the same lists from the
// front (the first row of a key wins either way).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "battle/units/battle_units_startup.h"
#include "battle/units/fake_behaviour_manager.h"
#include "config/data_manager.h"
#include "config/generated/records/TDIF.h"
#include "config/generated/records/TowerDefenseLingPai.h"
#include "config/generated/records/TowerDefenseLingPaiLevel1.h"
#include "config/generated/records/TowerDefenseLingPaiLevel2.h"
#include "config/generated/records/TowerDefenseLingPaiSkill.h"
#include "config/generated/records/attribute.h"
#include "foundation/patch/patch_hook.h"
#include "modes/tower/tower_hero.h"
#include "modes/tower/tower_ling_pai_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"

namespace {

using TLM = TowerLingPaiManager;

constexpr int kHeroes = 20;
constexpr int kTokens = 200;  // x 5 rows = 1000 token rows
constexpr int kUpdates = 100;

template <class T>
using Rows = DataIndex::RowList<T>;

// Turns each {id, value} into a TDIF of its own, so {91, 0.05f} gives arg0 = 91, arg1 = 0.05 and
// Length 2 for the two filled slots. The list holds owning pointers, so every row needs one built
// for it alone.
TLM::TDIFs Pairs(std::initializer_list<std::pair<std::int32_t, float>> pairs) {
    TLM::TDIFs out;
    for (const auto& [id, value] : pairs) {
        auto p = std::make_unique<TDIF>();
        p->Length = 2;
        p->arg0 = id;
        p->arg1 = value;
        out.push_back(std::move(p));
    }
    return out;
}

// The first row of the list whose key matches, as a plain walk finds it.
template <class T, class Match>
const T* Walk(const DataIndex::BoundList<T>& list, Match match) {
    // A list that isn't bound answers like a missing key, and null rows are passed over. The
    // pointer handed back belongs to the list and is good only while the list keeps that row.
    if (!list) return nullptr;
    for (const auto& row : *list)
        if (row && match(*row)) return row.get();
    return nullptr;
}

// One battle state, ready for repeated calls of Run. The constructor fills and binds the tables,
// and the destructor resets the token and unit state. TLM, BattleUnits, DataManager and the patch
// registry are shared by the whole process, so two boards must not be alive together.
struct Board {
    explicit Board(bool linear) : player(engine::Player::Settings{}), linear(linear) {
        BattleUnits::Startup();
        TLM::ResetState();
        const AttrEnum keys[] = {AttrEnum::TDattPer,     AttrEnum::TDiceAtk,      AttrEnum::TDrayAtk,
                                 AttrEnum::TDfireAtk,    AttrEnum::TDsoilAtk,     AttrEnum::TDbaneAtk,
                                 AttrEnum::TDcriDamProp, AttrEnum::TDatkSpeedAdd, AttrEnum::TDsp};
        // The ids run from 91 to 99 in the order of keys, and the pairs in the rows below use
        // them: 91 is TDattPer, 94 is TDfireAtk, 99 is TDsp. Only the first and the last get
        // pkType 1.
        for (int i = 0; i < 9; ++i) {
            auto row = std::make_unique<::attribute>();
            row->Id = 91 + i;
            row->pkType = i == 0 || i == 8 ? 1 : 0;
            row->luakey = row->cskey = keys[i];
            attributes->push_back(std::move(row));
        }
        for (int t = 1; t <= kTokens; ++t) {
            auto token = std::make_unique<TowerDefenseLingPai>();
            token->id = t;
            lingPai->push_back(std::move(token));
            auto level = std::make_unique<TowerDefenseLingPaiLevel1>();
            level->tokenid = t;
            level->level = 1;
            // Must equal the skillid given to the skill row of the same token further down: token
            // 200 leads to skill 10200.
            level->skill = 10000 + t;
            level1->push_back(std::move(level));
            for (int l = 1; l <= 2; ++l) {
                auto merge = std::make_unique<TowerDefenseLingPaiLevel2>();
                merge->Lid = t;
                merge->level = l;
                merge->attr = Pairs({{91, 0.05f}, {92, 3.0f}});
                merge->SparamAttr = Pairs({{98, 0.02f}});
                merge->synthesisStype = merge->SparamStype = "fire";
                merge->synthesisSparam = Pairs({{94, 5.0f}});
                merge->StarsSparam = Pairs({{97, 0.01f}});
                level2->push_back(std::move(merge));
            }
            auto skill = std::make_unique<TowerDefenseLingPaiSkill>();
            skill->skillid = 10000 + t;
            skill->effect = Pairs({{91, 0.1f}, {93, 2.0f}});
            skill->sparam = Pairs({{91, 0.02f}, {99, -0.01f}});
            skill->stype = "fire";
            skills->push_back(std::move(skill));
        }
        DataManager& dm = DataManager::Instance();
        dm.attrcfgs = attributes;
        dm.TowerDefenseLingPais = lingPai;
        dm.TowerDefenseLingPaiLevel1s = level1;
        dm.TowerDefenseLingPaiLevel2s = level2;
        dm.TowerDefenseLingPaiSkills = skills;
        // The hooks go in before LoadUserData, so a row lookup made while loading takes the same
        // route as one made in the timed passes.
        if (linear) Patch();
        // The heroes' tokens from the back half of the tables: a walk goes far for each.
        std::vector<TowerSlotData> team;
        // Hero i gets id 1001 + i and token 200 - 5 * i, so the tokens run from 200 down to 105.
        // Among the 400 merge rows, a walk to token 200 at level 2 visits all of them, and one to
        // token 105 at level 1 still visits 209.
        for (int i = 0; i < kHeroes; ++i) {
            auto* hero = FakeBehaviourManager::AddComponent<TowerHero>(engine::GameObject::Create("hero"));
            heroes.push_back(hero);
            team.emplace_back(1001 + i, kTokens - 5 * i, 1);
        }
        TLM::LoadUserData(team);
    }
    ~Board() {
        // The registry outlives the board, so hooks left in place would turn a later indexed run
        // into a linear one. The names here have to stay the same five that Patch sets.
        if (linear) {
            auto& registry = Rw::Patch::Registry::Instance();
            for (const char* op : {"GetAttrCfgById", "GetTowerDefenseLingPai", "GetTowerDefenseLingPaiLv1",
                                   "GetTowerDefenseLingPaiLv2", "GetTowerDefenseLingPaiSkill"})
                registry.Find("DataManager", op)->Clear();
        }
        TLM::ResetState();
        BattleUnits::Reset();
    }
    // Replaces five DataManager lookups with a Walk over the bound list. The lambdas capture
    // nothing of the board: they read the lists from the dm passed in, and a key without a row
    // gives nullptr.
    void Patch() {
        auto& registry = Rw::Patch::Registry::Instance();
        registry.Find("DataManager", "GetAttrCfgById")
            ->Set<const ::attribute*(DataManager*, std::int32_t)>([](DataManager* dm, std::int32_t id) {
                return Walk(dm->attrcfgs, [id](const ::attribute& r) { return r.Id == id; });
            });
        registry.Find("DataManager", "GetTowerDefenseLingPai")
            ->Set<const TowerDefenseLingPai*(DataManager*, std::int32_t)>(
                [](DataManager* dm, std::int32_t id) {
                    return Walk(dm->TowerDefenseLingPais,
                                [id](const TowerDefenseLingPai& r) { return r.id == id; });
                });
        registry.Find("DataManager", "GetTowerDefenseLingPaiLv1")
            ->Set<const TowerDefenseLingPaiLevel1*(DataManager*, std::int32_t, std::int32_t)>(
                [](DataManager* dm, std::int32_t id, std::int32_t lv) {
                    return Walk(dm->TowerDefenseLingPaiLevel1s, [id, lv](const TowerDefenseLingPaiLevel1& r) {
                        return r.tokenid == id && r.level == lv;
                    });
                });
        registry.Find("DataManager", "GetTowerDefenseLingPaiLv2")
            ->Set<const TowerDefenseLingPaiLevel2*(DataManager*, std::int32_t, std::int32_t)>(
                [](DataManager* dm, std::int32_t id, std::int32_t lv) {
                    // A token has two rows here, so Lid alone would always stop at level 1. Token
                    // 3 at level 2 is the sixth row, right behind its level 1 row.
                    return Walk(dm->TowerDefenseLingPaiLevel2s, [id, lv](const TowerDefenseLingPaiLevel2& r) {
                        return r.Lid == id && r.level == lv;
                    });
                });
        registry.Find("DataManager", "GetTowerDefenseLingPaiSkill")
            ->Set<const TowerDefenseLingPaiSkill*(DataManager*, std::int32_t)>(
                [](DataManager* dm, std::int32_t id) {
                    return Walk(dm->TowerDefenseLingPaiSkills,
                                [id](const TowerDefenseLingPaiSkill& r) { return r.skillid == id; });
                });
    }

    // Every hero once, then the point-token updates: one pass of the board.
    float Run() {
        TLM::InitTokens(kHeroes);
        float sum = 0.0f;
        for (int i = 0; i < kHeroes; ++i)
            sum += Update(i);
        // When AddToken returns false the hero isn't recomputed and nothing is added to sum, so a
        // pass makes between 20 and 120 Update calls.
        for (int u = 0; u < kUpdates; ++u) {
            // 7 shares no factor with 20, so the points come in the order 0, 7, 14, 1 and so on,
            // and each gets five of the 100 updates. Tokens step by 13 through 50 in the same way
            // and come up twice each: token 1 goes to point 0 with one stack at u = 0 and to point
            // 10 with three at u = 50.
            const int point = (u * 7) % kHeroes;
            // Tokens 1..50 at 1 to 3 stacks: some added, some restacked, some unchanged.
            if (TLM::AddToken(point, 1 + (u * 13) % 50, 1, 1 + u % 3)) sum += Update(point);
        }
        return sum;
    }
    float Update(int i) {
        // A new table for each call keeps the input at 100 and 10, so the results of one pass
        // never feed the next. The hero id 1001 + i has to match the one loaded for hero i in the
        // constructor.
        GlobalData::AttrTable param{{AttrEnum::attBase, 100.0f}, {AttrEnum::iceAtk, 10.0f}};
        TLM::UpdateTokenParam(*heroes[static_cast<std::size_t>(i)], param, 1001 + i, 1 + i % 2, 1, i);
        return param[AttrEnum::attBase];
    }

    // Declared first, so it exists before the constructor body creates game objects and is
    // destroyed after the other members.
    engine::Player player;
    bool linear;
    std::shared_ptr<Rows<::attribute>> attributes = std::make_shared<Rows<::attribute>>();
    std::shared_ptr<Rows<TowerDefenseLingPai>> lingPai = std::make_shared<Rows<TowerDefenseLingPai>>();
    std::shared_ptr<Rows<TowerDefenseLingPaiLevel1>> level1 =
        std::make_shared<Rows<TowerDefenseLingPaiLevel1>>();
    std::shared_ptr<Rows<TowerDefenseLingPaiLevel2>> level2 =
        std::make_shared<Rows<TowerDefenseLingPaiLevel2>>();
    std::shared_ptr<Rows<TowerDefenseLingPaiSkill>> skills =
        std::make_shared<Rows<TowerDefenseLingPaiSkill>>();
    // Indexed by point: hero i stands on point i. The pointers don't own the heroes.
    std::vector<TowerHero*> heroes;
};

// The board is built outside the timed loop, so filling tables and patching don't count.
void Passes(benchmark::State& state, bool linear) {
    Board board(linear);
    float sum = 0.0f;
    for (auto _ : state) {
        sum = board.Run();
        benchmark::DoNotOptimize(sum);
    }
    // The sum of the last pass. Both variants should report the same number; a difference would
    // mean that the two kinds of lookup disagree.
    state.counters["attBase_sum"] = sum;
    // Read while the board is still alive, since its destructor resets the token state.
    state.counters["speed_x5"] = TLM::GetEnemyMoveSpeed(5.0f);
}

void BM_TokenPassesIndexed(benchmark::State& state) {
    Passes(state, false);
}
BENCHMARK(BM_TokenPassesIndexed)->Unit(benchmark::kMicrosecond);

void BM_TokenPassesLinear(benchmark::State& state) {
    Passes(state, true);
}
BENCHMARK(BM_TokenPassesLinear)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
