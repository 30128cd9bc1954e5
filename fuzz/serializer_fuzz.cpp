// The tagged serializer: typed and boxed reads, the self-describing form, reads from a span and
// through a gzip stream. Only SerializeException may come out; what was read writes back to
// bytes that read to the same bytes again.
#include <memory>
#include <string>
#include <vector>

#include "foundation/serialize/gzip_stream.h"
#include "foundation/serialize/tests/serialize_test_types.h"
#include "fuzz/fuzz_common.h"

namespace {

using Rw::Reflection::TypeOf;
using Rw::Reflection::Value;
using Rw::Reflection::ValueDictionary;
using Rw::Reflection::ValueList;
using Rw::Serialize::GzipInputStream;
using Rw::Serialize::GzipOutputStream;
using Rw::Serialize::InputStream;
using Rw::Serialize::MemoryInputStream;
using Rw::Serialize::MemoryOutputStream;
using Rw::Serialize::RwBinaryReader;
using Rw::Serialize::RwBinaryWriter;
using Rw::Serialize::SerializeBinary;
using Rw::Serialize::SerializeException;
using rwtest::DeepRow;
using rwtest::Hero;
using rwtest::Marked;
using rwtest::Marker;
using rwtest::Row;
using Dict = tsl::ordered_map<std::string, std::vector<float>>;

// The numbers are part of the input format, as the selector byte is reduced to one of them.
// Inserting a mode anywhere but just before kModes changes what saved inputs mean, and a new mode
// also changes the modulus.
enum Mode : std::uint8_t { TypedRows, BoxedRows, TypedDict, FieldWalk, SelfDescribing, DeepRows, kModes };
// The top bit is kept apart from the mode number, so any mode can be read through gzip: 0x84 is
// mode 4, SelfDescribing, compressed.
constexpr std::uint8_t kGzip = 0x80;

void Register() {
    // The static's initializer runs once, so both the seed builder and the fuzz entry can call
    // this freely, the latter on each input.
    static const bool done = [] {
        Row::Register();
        DeepRow::Register();
        // Names of the self-describing form resolve through the registry: make them known.
        (void)TypeOf<Hero>();
        (void)TypeOf<Marked>();
        (void)TypeOf<Row>();
        (void)TypeOf<std::vector<Row>>();
        (void)TypeOf<Dict>();
        return true;
    }();
    (void)done;
}

// Mind the direction of the names: in this serializer Deserialize writes a value out to a stream
// and Serialize reads one in.
fuzz::Bytes WriteBoxed(const Value& v) {
    MemoryOutputStream out;
    SerializeBinary::Deserialize(v, nullptr, out);
    return out.TakeBytes();
}

// Reads `bytes` with the mode's reader and gives the bytes its writer makes of the result.
fuzz::Bytes ReadAndWrite(std::uint8_t mode, InputStream& in) {
    // Reader and writer are chosen together, so the output of a mode is valid input for the same
    // mode. That lets the entry point call this a second time on its own result.
    switch (mode) {
        case TypedRows:
            return SerializeBinary::DeserializeToBytes(SerializeBinary::Serialize<std::vector<Row>>(in));
        case BoxedRows:
            // Takes the same bytes as TypedRows, but the type is passed at run time and the result
            // is a boxed Value.
            return WriteBoxed(SerializeBinary::Serialize(in, TypeOf<std::vector<Row>>(), nullptr));
        case TypedDict:
            return SerializeBinary::DeserializeToBytes(SerializeBinary::Serialize<Dict>(in));
        // The Marker is passed to both the read and the write, so that both sides use the same
        // field walk.
        case FieldWalk:
            return SerializeBinary::DeserializeToBytes(SerializeBinary::Serialize<Marked>(in, Marker()),
                                                       Marker());
        case SelfDescribing:
            return rwtest::WriteSelfDescribing(rwtest::ReadSelfDescribing(in));
        // Stands for DeepRows; the caller has already reduced the mode to below kModes.
        default:
            return SerializeBinary::DeserializeToBytes(SerializeBinary::Serialize<std::vector<DeepRow>>(in));
    }
}

fuzz::Bytes Gzip(std::span<const std::uint8_t> bytes) {
    MemoryOutputStream file;
    {
        // The inner block destroys the gzip stream before the bytes are taken. A gzip file is
        // complete only after its final block and trailer, and nothing else here finishes it.
        GzipOutputStream gz(file);
        gz.Write(bytes.data(), bytes.size());
    }
    return file.TakeBytes();
}

// Registers first, because seeds can be built without the fuzz entry having run.
void Seeds(const fuzz::AddSeed& add) {
    Register();
    // Covers an empty string and a multi-byte one, where the byte length differs from the
    // character count.
    std::vector<Row> rows{{1, "one"}, {2, ""}, {3, "三"}};
    const auto rowBytes = SerializeBinary::DeserializeToBytes(rows);
    add("typed_rows", fuzz::WithSelector(TypedRows, rowBytes));
    add("boxed_rows", fuzz::WithSelector(BoxedRows, rowBytes));
    add("gzip_rows", fuzz::WithSelector(TypedRows | kGzip, Gzip(rowBytes)));
    Dict dict;
    dict.insert_or_assign("a", std::vector<float>{1.5f, 2});
    dict.insert_or_assign("bb", std::vector<float>{});
    add("dict", fuzz::WithSelector(TypedDict, SerializeBinary::DeserializeToBytes(dict)));
    add("field_walk",
        fuzz::WithSelector(FieldWalk, SerializeBinary::DeserializeToBytes(Marked{7, "ab"}, Marker())));
    // An object graph rather than a flat row: a shared pointer to another registered type, a list
    // and a dictionary inside one object.
    auto hero = std::make_shared<Hero>();
    hero->name = "hero";
    hero->skills = {1, 2};
    hero->badge = std::make_shared<Marked>(Marked{1, "b"});
    hero->stats.insert_or_assign("s", 1.0f);
    add("hero", fuzz::WithSelector(SelfDescribing, rwtest::WriteSelfDescribing(Value::From(hero))));
    ValueDictionary vd;
    vd.insert_or_assign(Value::From(1), Value::From(std::string("x")));
    // One list mixing numbers, a string, an empty Value, a nested list, a dictionary and structs,
    // so the type has to be found anew for the elements.
    ValueList mixed{Value::From(1),
                    Value::From(std::string("a")),
                    Value(),
                    Value::From(2.5),
                    Value::From(ValueList{Value::From(true)}),
                    Value::From(vd),
                    Value::From(Row{9, "r"}),
                    Value::From(engine::Rect{1, 2, 3, 4})};
    const auto mixedBytes = rwtest::WriteSelfDescribing(Value::From(mixed));
    add("mixed", fuzz::WithSelector(SelfDescribing, mixedBytes));
    add("gzip_mixed", fuzz::WithSelector(SelfDescribing | kGzip, Gzip(mixedBytes)));
    rwtest::DeepRow deep;
    deep.id = 4;
    deep.values = {1, 2, 3, 4};
    deep.nested = std::make_shared<Row>(Row{5, "five"});
    add("deep",
        fuzz::WithSelector(DeepRows, SerializeBinary::DeserializeToBytes(std::vector<DeepRow>{deep})));
}
RW_FUZZ_SEEDS(Seeds);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Register();
    const auto [selector, rest] = fuzz::SplitSelector(data, size);
    // The gzip bit is masked off before the modulus: 0x87 gives 7 % 6 = 1, so BoxedRows through
    // gzip.
    const std::uint8_t mode = static_cast<std::uint8_t>((selector & 0x7F) % kModes);
    fuzz::Bytes written;
    try {
        if (selector & kGzip) {
            GzipInputStream in(rest);
            written = ReadAndWrite(mode, in);
        } else if (mode == TypedRows) {
            // Plain typed rows use the overload that reads straight from a span. The check below
            // reads the result through a stream, so the two ways of reading must agree.
            written = SerializeBinary::DeserializeToBytes(SerializeBinary::Serialize<std::vector<Row>>(rest));
        } else {
            MemoryInputStream in(rest);
            written = ReadAndWrite(mode, in);
        }
    } catch (const SerializeException&) {
        return 0;
    }
    // What was read must survive its own writer: the written bytes read and write back the same.
    MemoryInputStream again(written);
    // This runs outside the try, so an exception on bytes of our own making counts as a finding.
    // Bytes are compared rather than values, which needs no equality on the types. The original
    // input is not compared, as it may be compressed or encoded in a way the writer would not
    // choose.
    if (ReadAndWrite(mode, again) != written)
        fuzz::Fail("the bytes written from a read do not read back the same");
    return 0;
}
