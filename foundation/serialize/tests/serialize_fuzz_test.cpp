// Truncated and mutated streams must only ever fail with the serializer's own error: never a
// crash, an over-read, a huge allocation or another exception type. Seeded and bounded; the
// sanitizer build runs it too.

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "foundation/serialize/gzip_stream.h"
#include "foundation/serialize/tests/serialize_test_types.h"

namespace rwtest {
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
using Rw::Serialize::SerializeException;

using ReadFn = std::function<void(InputStream&)>;

// One well-formed stream together with the readers that accept it. Each reader is run over the
// same truncations and its own set of mutations; the name only labels failures.
struct Base {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::vector<ReadFn> readers;
};

// Builds the valid streams that the test then damages. In this API DeserializeToBytes and
// WriteSelfDescribing produce the bytes, while the Serialize overloads and ReadSelfDescribing
// consume them.
std::vector<Base> Bases() {
    std::vector<Base> bases;
    std::vector<Row> rows{{1, "one"}, {2, ""}, {3, "三"}};
    // The same bytes go through both entry points, the one typed by template argument and the one
    // that takes a TypeInfo at run time, so both have to withstand the same kinds of damage.
    bases.push_back(
        {"rows",
         SerializeBinary::DeserializeToBytes(rows),
         {[](InputStream& in) { SerializeBinary::Serialize<std::vector<Row>>(in); },
          [](InputStream& in) { SerializeBinary::Serialize(in, TypeOf<std::vector<Row>>(), nullptr); }}});

    DeepRow deep;
    deep.id = 4;
    deep.values = {1, 2, 3, 4};
    deep.nested = std::make_shared<Row>(Row{5, "five"});
    // The two elements are copies of one DeepRow, so both hold the same nested Row pointer.
    bases.push_back({"deep row",
                     SerializeBinary::DeserializeToBytes(std::vector<DeepRow>{deep, deep}),
                     {[](InputStream& in) { SerializeBinary::Serialize<std::vector<DeepRow>>(in); }}});

    tsl::ordered_map<std::string, std::vector<float>> dict;
    dict.insert_or_assign("a", std::vector<float>{1.5f, 2});
    // An empty vector beside a filled one puts a zero element count into the valid stream.
    dict.insert_or_assign("bb", std::vector<float>{});
    using Dict = decltype(dict);
    bases.push_back({"dictionary",
                     SerializeBinary::DeserializeToBytes(dict),
                     {[](InputStream& in) { SerializeBinary::Serialize<Dict>(in); },
                      [](InputStream& in) { SerializeBinary::Serialize(in, TypeOf<Dict>(), nullptr); }}});

    // The readers must be given the same Marker() that the writer was given, or the undamaged
    // stream would already be read differently from how it was written.
    bases.push_back({"field walk",
                     SerializeBinary::DeserializeToBytes(Marked{7, "ab"}, Marker()),
                     {[](InputStream& in) { SerializeBinary::Serialize<Marked>(in, Marker()); },
                      [](InputStream& in) { SerializeBinary::Serialize(in, TypeOf<Marked>(), Marker()); }}});

    auto hero = std::make_shared<Hero>();
    hero->name = "hero";
    hero->skills = {1, 2};
    hero->badge = std::make_shared<Marked>(Marked{1, "b"});
    hero->stats.insert_or_assign("s", 1.0f);
    bases.push_back(
        {"hero", WriteSelfDescribing(Value::From(hero)), {[](InputStream& in) { ReadSelfDescribing(in); }}});

    ValueDictionary vd;
    vd.insert_or_assign(Value::From(1), Value::From(std::string("x")));
    // Combines null, scalars, text, an enum, a nested list, a dictionary and structs in one list,
    // so an edit can land in or between quite different kinds of element.
    ValueList mixed{
        Value::From(1),   Value::From(std::string("a")), Value(),
        Value::From(2.5), Value::From(Color::Red),       Value::From(ValueList{Value::From(true)}),
        Value::From(vd),  Value::From(Row{9, "r"}),      Value::From(engine::Rect{1, 2, 3, 4})};
    bases.push_back({"mixed list", WriteSelfDescribing(Value::From(mixed)), {[](InputStream& in) {
                         ReadSelfDescribing(in);
                     }}});
    return bases;
}

// Applies one to three edits in place, each working on the result of the one before. All
// randomness comes from the caller's generator, so a fixed seed repeats the same edits on a given
// standard library; the standard does not fix the distributions' algorithms.
void Mutate(std::vector<std::uint8_t>& b, std::mt19937& rng) {
    // Yields an index from 0 to n - 1. It needs n of at least 1, since n - 1 would wrap around for
    // 0; the size checks in the cases below keep to that.
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
    auto byte = [&] { return static_cast<std::uint8_t>(std::uniform_int_distribution<int>(0, 255)(rng)); };
    int edits = 1 + static_cast<int>(pick(3));
    for (int e = 0; e < edits; ++e) {
        switch (pick(6)) {
            case 0:
                if (!b.empty()) b[pick(b.size())] = byte();
                break;
            case 1:
                // The + 1 lets the insertion point be the end, which also makes this edit work on
                // an empty stream.
                b.insert(b.begin() + static_cast<std::ptrdiff_t>(pick(b.size() + 1)), byte());
                break;
            case 2:
                if (!b.empty()) b.erase(b.begin() + static_cast<std::ptrdiff_t>(pick(b.size())));
                break;
            case 3:  // a count or length that promises far too much
                if (b.size() >= 4) {
                    static const std::uint32_t kBig[] = {0x7FFFFFFF, 0x80000000, 0x00FFFFFF, 0xFFFFFFFF};
                    std::uint32_t v = kBig[pick(4)];
                    // Four bytes must fit behind the chosen position: with 10 bytes, pick(7) gives
                    // 0 to 6, and the last choice overwrites bytes 6 to 9. memcpy is used because
                    // the position may be unaligned.
                    std::size_t at = pick(b.size() - 3);
                    std::memcpy(&b[at], &v, 4);
                }
                break;
            case 4:  // a tag byte in a random place
                // Gives values from 0x50 to 0x63.
                if (!b.empty()) b[pick(b.size())] = static_cast<std::uint8_t>(0x50 + pick(0x14));
                break;
            default:
                if (b.size() > 2) {
                    std::size_t from = pick(b.size() - 1);
                    // The length is 1 to 8 but never runs past the end: with 10 bytes and from =
                    // 8, it is 1 or 2.
                    std::size_t len = 1 + pick(std::min<std::size_t>(8, b.size() - from));
                    // The chunk is copied out first because inserting a vector's own range into
                    // itself is undefined behaviour.
                    std::vector<std::uint8_t> chunk(b.begin() + static_cast<std::ptrdiff_t>(from),
                                                    b.begin() + static_cast<std::ptrdiff_t>(from + len));
                    b.insert(b.begin() + static_cast<std::ptrdiff_t>(pick(b.size())), chunk.begin(),
                             chunk.end());
                }
        }
    }
}

// Runs one read; anything but the serializer's error is a finding.
void Expect(const ReadFn& read, const std::vector<std::uint8_t>& bytes, bool gzip, const std::string& what) {
    // A read that returns normally passes as well, since a damaged stream can still happen to be
    // valid.
    try {
        if (gzip) {
            // The damaged bytes are compressed here, so the gzip wrapper itself is intact and the
            // damage reaches the reader after decompression. The inner scope destroys the
            // compressor before file.Bytes() is taken, so anything its destructor writes is
            // included.
            MemoryOutputStream file;
            {
                GzipOutputStream gz(file);
                gz.Write(bytes.data(), bytes.size());
            }
            GzipInputStream in(file.Bytes());
            read(in);
        } else {
            MemoryInputStream in(bytes);
            read(in);
        }
    } catch (const SerializeException&) {
        // expected for most inputs
    } catch (const std::exception& e) {
        // The hex dump holds the bytes before any compression, enough to replay the case alone.
        // ADD_FAILURE does not stop the run, so later cases still execute.
        ADD_FAILURE() << what << ": " << typeid(e).name() << ": " << e.what() << "\n" << Hex(bytes);
    } catch (...) {
        ADD_FAILURE() << what << ": unknown exception\n" << Hex(bytes);
    }
}

TEST(SerializeFuzz, TruncatedAndMutatedStreamsOnlyRaiseSerializeErrors) {
    Row::Register();
    DeepRow::Register();
    // One generator serves all bases and readers in turn, so adding, removing or reordering them
    // changes the mutations of those that follow.
    std::mt19937 rng(20240611);
    int cases = 0;
    for (const Base& base : Bases()) {
        for (const ReadFn& read : base.readers) {
            // Covers every proper prefix, from the empty stream to one byte short of the whole.
            for (std::size_t cut = 0; cut < base.bytes.size(); ++cut) {
                std::vector<std::uint8_t> part(base.bytes.begin(),
                                               base.bytes.begin() + static_cast<std::ptrdiff_t>(cut));
                Expect(read, part, false, std::string(base.name) + " cut " + std::to_string(cut));
                ++cases;
            }
            for (int i = 0; i < 400; ++i) {
                std::vector<std::uint8_t> bytes = base.bytes;
                Mutate(bytes, rng);
                // Every eighth mutation, 50 of the 400, takes the gzip path.
                Expect(read, bytes, i % 8 == 0, std::string(base.name) + " mutation " + std::to_string(i));
                ++cases;
            }
        }
    }
    // Guards against the loops quietly running too little. Nine readers with 400 mutations each
    // give 3600 cases before truncations are counted.
    EXPECT_GT(cases, 3000);
    // The attribute type is set by a static call and not tied to one stream, so it is cleared for
    // tests that run later in the process.
    SerializeBinary::SetAttributeType(nullptr);
}

}  // namespace
}  // namespace rwtest
