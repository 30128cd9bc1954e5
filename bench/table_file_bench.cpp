// Reading whole table files through the generated Readers: skill rows (nested records, arrays,
// texts) and level rows (mostly float32 columns).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "config/generated/records/level.h"
#include "config/generated/records/skill.h"
#include "config/generated/table_registry.h"
#include "config/table_io.h"

namespace {

// Fills a table object in memory and serialises it, so the benchmark reads bytes in the real file
// layout without touching the disk. Rows differ only in Id: 20000 rows give 100000 to 119999.
std::vector<std::uint8_t> SkillFile(int rows) {
    skillSerialize table;
    for (int i = 0; i < rows; ++i) {
        auto s = std::make_unique<skill>();
        s->Id = 100000 + i;
        s->name = "龙胆突刺";
        s->desc = "向前突刺，造成120%攻击力的伤害。";
        s->PassiveType = "9|0@0.5&1&1@2&0&2&100100";
        s->RepeatAttack = {1, 0};
        s->FirstTarget = std::make_unique<TDSkillFindTagetRange>();
        s->FirstTarget->_targetTypes = {SkillTargetType::Hero, SkillTargetType::Soldier};
        s->FindTargetRange = std::make_unique<TDSkillFindTagetRange>();
        s->CenterPoint = std::make_unique<TDSkillCenter>();
        s->Form = std::make_unique<TDSkillForm>();
        // Three separately allocated frames per row, at times 0, 0.3 and 0.6, so the row holds an
        // array of nested records as well as single ones.
        for (int k = 0; k < 3; ++k) {
            s->HitDamageTime.push_back(std::make_unique<TDSkillFrameData>());
            s->HitDamageTime.back()->time = 0.3f * static_cast<float>(k);
            s->HitDamageTime.back()->args = "1.2";
        }
        s->buffTime.push_back(std::make_unique<TDBuffTime>());
        table.mskills.push_back(std::move(s));
    }
    return TableIO::WriteTableFile(table);
}

std::vector<std::uint8_t> LevelFile(int rows) {
    levelSerialize table;
    for (int i = 0; i < rows; ++i) {
        auto l = std::make_unique<level>();
        l->Id = i + 1;
        l->heroLevelUpMaterial = {{1001, 100}, {1002, 5}};
        // The one float that varies by row; row 7 gets Id 8 and att1 7.0.
        l->att1 = static_cast<float>(i);
        l->lockText = "解锁";
        table.mlevels.push_back(std::move(l));
    }
    return TableIO::WriteTableFile(table);
}

// Shared timing loop. The id must be one FindTable knows, as the descriptor is used unchecked; the
// lookup stays outside the timed loop.
void ReadTable(benchmark::State& state, TableID id, const std::vector<std::uint8_t>& bytes) {
    const TableDescriptor* d = FindTable(id);
    for (auto _ : state) {
        // The table dies at the end of each pass, so the measured time covers freeing its rows as
        // well as decoding them.
        auto table = d->Read(bytes);
        benchmark::DoNotOptimize(table.get());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(bytes.size()));
}

void BM_ReadSkillTable(benchmark::State& state) {
    // Static because the library may call this function several times while it settles the
    // iteration count; the file is built once, before timing starts.
    static const std::vector<std::uint8_t> bytes = SkillFile(20000);
    ReadTable(state, TableID::skill, bytes);
}
BENCHMARK(BM_ReadSkillTable)->Unit(benchmark::kMillisecond);

void BM_ReadLevelTable(benchmark::State& state) {
    static const std::vector<std::uint8_t> bytes = LevelFile(50000);
    ReadTable(state, TableID::level, bytes);
}
BENCHMARK(BM_ReadLevelTable)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
