// Reading a synthetic world-map database of about 10 MB (100k obstacles, 20k roads of 20 points,
// slots and blocks to match), the frame waits left out, beside a plain copy of its bytes. The
// counters give MB/s; the reader's figure over the copy's is the ratio the report quotes.

#include <cstdint>
#include <cstring>
#include <vector>

#include <benchmark/benchmark.h>

#include "config/serialize_help.h"
#include "foundation/serialize/rw_binary_writer.h"
#include "worldmap/core/db/map_data.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Lays out a section as a 32-bit record count followed by the records, each written by its own
// Writer. The writer is flushed before the bytes are returned, so nothing is left pending in it.
template <class Record>
Bytes CountedOf(const std::vector<Record>& records) {
    Bytes bytes;
    Rw::Serialize::RwBinaryWriter w(bytes);
    w.WriteUInt32(static_cast<std::uint32_t>(records.size()));
    for (const Record& r : records)
        r.Writer(w);
    w.Flush();
    return bytes;
}

const Bytes& SyntheticDatabase() {
    // A function-local static: the database is built on the first call and then reused, so both
    // benchmarks see identical bytes and neither times the construction.
    static const Bytes file = [] {
        using namespace Game::DB;
        std::vector<map_slot> slots(40000);
        for (std::size_t i = 0; i < slots.size(); ++i) {
            slots[i].id = static_cast<std::int32_t>(i + 1);
            slots[i].type = 1;
            // The coordinate wraps at 2080, so slot index 2080 is back at 0; the ids, counting
            // from 1, stay unique.
            slots[i].cx = static_cast<float>(i % 2080);
            slots[i].relatedSlotId = {1, 2, 3};
        }
        std::vector<map_obstacle> obstacles(100000);
        for (std::size_t i = 0; i < obstacles.size(); ++i) {
            obstacles[i].id = static_cast<std::int32_t>(i + 1);
            obstacles[i].res = 5001;
            obstacles[i].cx = static_cast<float>(i % 2080);
        }
        std::vector<map_road> roads(20000);
        for (std::size_t i = 0; i < roads.size(); ++i) {
            roads[i].id = static_cast<std::int32_t>(i + 1);
            roads[i].PathPosition.resize(20, {1.0f, 35.0f, 2.0f});
        }
        std::vector<map_block> blocks(10000);
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            blocks[i].id = static_cast<std::int32_t>(i + 1);
            blocks[i].roadIds.assign(20, 7);
            blocks[i].obstacleIds.assign(40, 9);
        }
        std::vector<AreaColor> colors(200);
        // These ids are a single byte and start at 0, so the count has to stay at 256 or below to
        // avoid repeats; 200 gives 0 to 199.
        for (std::size_t i = 0; i < colors.size(); ++i)
            colors[i].id = static_cast<std::uint8_t>(i);
        std::vector<map_vision> visions(20000);
        for (std::size_t i = 0; i < visions.size(); ++i)
            visions[i].id = static_cast<std::int32_t>(i + 1);
        map_data data;
        // Takes the section type from the pointer it is given, so one lambda serves several
        // sections. The reference has to be stripped first, because decltype of the parameter is a
        // reference type with no element_type.
        const auto counted = [](auto& slot, const auto& records) {
            const Bytes body = CountedOf(records);
            slot = std::make_unique<typename std::remove_reference_t<decltype(slot)>::element_type>(
                body, 0, body.size());
        };
        // The same construction, but the body is the records' struct bytes, made by
        // StructArrayToBytes instead of the record writer.
        const auto raw = [](auto& slot, const auto& records) {
            const Bytes body = VexaLib::SerializeHelp::StructArrayToBytes(records);
            slot = std::make_unique<typename std::remove_reference_t<decltype(slot)>::element_type>(
                body, 0, body.size());
        };
        // Slots, roads and blocks hold lists inside their records, so they go through the record
        // writer; the other three are passed as plain struct arrays. A record type that gains a
        // list has to move to the counted form.
        counted(data.slots, slots);
        raw(data.obstacles, obstacles);
        counted(data.roads, roads);
        counted(data.blocks, blocks);
        raw(data.areaColors, colors);
        raw(data.visions, visions);
        return data.WriteData();
    }();
    return file;
}

void BM_ReadDatabase(benchmark::State& state) {
    // Fetched before the loop, so the first call's construction of the database stays outside the
    // timing.
    const Bytes& file = SyntheticDatabase();
    for (auto _ : state) {
        // A new object per iteration makes every read start from an empty database; its
        // destruction is therefore timed as well.
        Game::DB::map_data data;
        data.ReadDatasNow(file);
        benchmark::DoNotOptimize(data.obstacles->Count());
    }
    // Both factors are widened to 64 bits before multiplying, since the total passes the 32-bit
    // range after a few hundred reads of a 10 MB file.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(file.size()));
    state.counters["file_MB"] = static_cast<double>(file.size()) / 1e6;
}
BENCHMARK(BM_ReadDatabase)->Unit(benchmark::kMillisecond);

void BM_CopyDatabaseBytes(benchmark::State& state) {
    const Bytes& file = SyntheticDatabase();
    // Allocated once at full size, so the loop times the copy and no allocation.
    Bytes copy(file.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), file.data(), file.size());
        // A barrier for the compiler between copies, because the copied bytes are never read by
        // the program.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(file.size()));
}
BENCHMARK(BM_CopyDatabaseBytes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
