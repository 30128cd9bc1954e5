// Reading and writing a table of 100k records from memory with the tagged serializer, beside a
// plain memcpy of the same bytes and protobuf's parse and serialize of an equivalent message.
// Bytes per second count the serializer's stream size for the memcpy and serializer runs and the
// protobuf message size for the protobuf runs; per_record (seconds, SI prefix) is the figure to
// compare.

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include <google/protobuf/arena.h>
#include "foundation/serialize/serialize_binary.h"

#include "serializer_bench.pb.h"

namespace {

using Rw::Serialize::MemoryInputStream;
using Rw::Serialize::RwBinaryReader;
using Rw::Serialize::RwBinaryWriter;
using Rw::Serialize::SerializeBinary;

// Compares the tagged serializer with memcpy and protobuf on the same 100,000 records. GetData()
// builds one shared data set on first use: the records, an equivalent protobuf table, and the
// encoded bytes of each. The read runs decode those bytes into new objects, the write runs encode
// the ready-made objects into a reused buffer, and each run ends in Report, which turns its
// iteration count into per-record figures.
constexpr int kRecords = 100000;

// A config-table style record: columns read and written by its own reader and writer.
struct BenchRecord {
    std::int32_t id = 0;
    float speed = 0;
    engine::Vector3 position;
    std::string name;
    std::vector<std::int32_t> values;

    static void Reflect(Rw::Reflection::TypeBuilder<BenchRecord>& t) {
        t.Name("RwBench.BenchRecord", "bench");
        RW_FIELD(t, id);
        RW_FIELD(t, speed);
        RW_FIELD(t, position);
        RW_FIELD(t, name);
        RW_FIELD(t, values);
    }
    // Reads the columns in exactly the order Writer puts them out; a change to one needs the same
    // change in the other, or later columns are read from the wrong bytes.
    static BenchRecord Reader(RwBinaryReader& r) {
        BenchRecord rec;
        rec.id = r.ReadInt32();
        rec.speed = r.ReadSingle();
        // The names run opposite to common usage: in this API SerializeObject reads from a stream
        // and DeserializeObject writes to one.
        rec.position = SerializeBinary::SerializeObject<engine::Vector3>(r);
        rec.name = r.ReadString();
        std::uint32_t n = r.ReadUInt32();
        // The count comes from the stream, so it goes through CheckCount, with 4 bytes per int32
        // element, before it sizes the vector.
        rec.values.resize(r.CheckCount(n, 4));
        for (auto& v : rec.values)
            v = r.ReadInt32();
        return rec;
    }
    static void Writer(RwBinaryWriter& w, const BenchRecord& rec) {
        w.WriteInt32(rec.id);
        w.WriteSingle(rec.speed);
        SerializeBinary::DeserializeObject(w, rec.position);
        w.WriteString(rec.name);
        // The element count goes first as a uint32, since Reader needs it before it can size the
        // vector; an empty vector is just a zero count.
        w.WriteUInt32(static_cast<std::uint32_t>(rec.values.size()));
        for (auto v : rec.values)
            w.WriteInt32(v);
    }
};

struct Data {
    std::vector<BenchRecord> records;
    std::vector<std::uint8_t> bytes;
    rwbench::Table table;
    std::string protoBytes;

    // The custom reader and writer are registered before anything is encoded, so the stream built
    // at the end and the later reads use the same pair.
    Data() {
        SerializeBinary::RegistCustormReader<BenchRecord>(&BenchRecord::Reader);
        SerializeBinary::RegistCustormWriter<BenchRecord>(&BenchRecord::Writer);
        records.reserve(kRecords);
        // Record 5 gets id 100005, speed 6.5, name "unit_5" and the six values 35 to 40. The value
        // count cycles from 1 to 6, so records differ in size, and names repeat every 1,000
        // records.
        for (int i = 0; i < kRecords; ++i) {
            BenchRecord rec;
            rec.id = 100000 + i;
            rec.speed = 1.5f + static_cast<float>(i % 17);
            rec.position = {static_cast<float>(i), 2.0f, -3.5f};
            rec.name = "unit_" + std::to_string(i % 1000);
            for (int k = 0; k < 1 + i % 6; ++k)
                rec.values.push_back(i * 7 + k);
            records.push_back(rec);
        }
        // Built after the records so that neither side's objects are interleaved in memory.
        for (const BenchRecord& rec : records) {
            rwbench::Record* p = table.add_records();
            p->set_id(rec.id);
            p->set_speed(rec.speed);
            p->mutable_position()->set_x(rec.position.x);
            p->mutable_position()->set_y(rec.position.y);
            p->mutable_position()->set_z(rec.position.z);
            p->set_name(rec.name);
            for (auto v : rec.values)
                p->add_values(v);
        }
        // Encodes the whole vector; this size is also what the memcpy and serializer runs report
        // as bytes per iteration.
        bytes = SerializeBinary::DeserializeToBytes(records);
        table.SerializeToString(&protoBytes);
    }
};

const Data& GetData() {
    // Built by whichever benchmark runs first, before its timed loop, and then shared read-only by
    // the others.
    static Data data;
    return data;
}

// Expects the encoded size of the full table. With kInvert the rate becomes time per record: an
// iteration of 8 ms over 100,000 records shows as 80n.
void Report(benchmark::State& state, std::size_t bytesPerIteration) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytesPerIteration));
    // Shown as seconds per record with an SI prefix ("80n" is 80 ns).
    state.counters["per_record"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kRecords,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["bytes/record"] = static_cast<double>(bytesPerIteration) / kRecords;
}

void BM_Memcpy(benchmark::State& state) {
    const Data& d = GetData();
    std::vector<std::uint8_t> copy(d.bytes.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), d.bytes.data(), d.bytes.size());
        benchmark::DoNotOptimize(copy.data());
        // Makes the compiler treat the copied bytes as observed, so it cannot drop the memcpy.
        benchmark::ClobberMemory();
    }
    Report(state, d.bytes.size());
}

void BM_SerializerRead(benchmark::State& state) {
    const Data& d = GetData();
    for (auto _ : state) {
        // The vector is built and destroyed inside the iteration, so allocating and freeing the
        // records is part of the time.
        auto rows = SerializeBinary::Serialize<std::vector<BenchRecord>>(d.bytes);
        benchmark::DoNotOptimize(rows.data());
    }
    Report(state, d.bytes.size());
}

// Same bytes as BM_SerializerRead, but the type is passed as a run-time description and the result
// comes back untyped, reached through Data().
void BM_SerializerReadBoxed(benchmark::State& state) {
    const Data& d = GetData();
    const auto& type = Rw::Reflection::TypeOf<std::vector<BenchRecord>>();
    for (auto _ : state) {
        // A new stream for each iteration, so every read starts at the first byte.
        MemoryInputStream in(d.bytes);
        auto rows = SerializeBinary::Serialize(in, type, nullptr);
        benchmark::DoNotOptimize(rows.Data());
    }
    Report(state, d.bytes.size());
}

void BM_SerializerWrite(benchmark::State& state) {
    const Data& d = GetData();
    std::vector<std::uint8_t> out;
    out.reserve(d.bytes.size());
    for (auto _ : state) {
        // clear() keeps the capacity reserved above, so the runs measure encoding rather than
        // buffer growth.
        out.clear();
        RwBinaryWriter w(out);
        SerializeBinary::DeserializeObject(w, d.records);
        // The end byte is written here by hand, after the records and before the writer is closed.
        w.WriteByte(SerializeBinary::kEndByte);
        w.Close();
        benchmark::DoNotOptimize(out.data());
    }
    Report(state, d.bytes.size());
}

void BM_ProtobufParse(benchmark::State& state) {
    const Data& d = GetData();
    for (auto _ : state) {
        rwbench::Table table;
        bool ok = table.ParseFromArray(d.protoBytes.data(), static_cast<int>(d.protoBytes.size()));
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(table.records_size());
    }
    Report(state, d.protoBytes.size());
}

void BM_ProtobufParseArena(benchmark::State& state) {
    const Data& d = GetData();
    for (auto _ : state) {
        // The message and its records live in the arena and are released with it at the end of the
        // iteration, so the table must not be deleted. Creating and releasing the arena is timed
        // too.
        google::protobuf::Arena arena;
        auto* table = google::protobuf::Arena::CreateMessage<rwbench::Table>(&arena);
        bool ok = table->ParseFromArray(d.protoBytes.data(), static_cast<int>(d.protoBytes.size()));
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(table->records_size());
    }
    Report(state, d.protoBytes.size());
}

void BM_ProtobufSerialize(benchmark::State& state) {
    const Data& d = GetData();
    std::string out;
    out.reserve(d.protoBytes.size());
    for (auto _ : state) {
        out.clear();
        // AppendToString adds to what the string holds, so without the clear() above the output
        // would grow with every iteration.
        d.table.AppendToString(&out);
        benchmark::DoNotOptimize(out.data());
    }
    Report(state, d.protoBytes.size());
}

BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SerializerRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SerializerReadBoxed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProtobufParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProtobufParseArena)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SerializerWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProtobufSerialize)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
