#pragma once
// The variable-length fields of the world-map database records: int32 and uint16 lists with a
// 16-bit count, vectors of three float32, vector arrays with a 16-bit count and record lists with
// a 32-bit count. An absent (empty) list is written as the count 0 alone; a list too long for its
// count is refused before anything is written. Counts read are checked against the bytes left
// before anything is allocated; data that ends early is a SerializeException (EndOfStream).

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "config/i_config.h"
#include "foundation/serialize/rw_binary_reader.h"
#include "foundation/serialize/rw_binary_writer.h"
#include "platform/math/vector3.h"

namespace Game::DB {

class BinaryUtil {
public:
    using Reader = Rw::Serialize::RwBinaryReader;
    using Writer = Rw::Serialize::RwBinaryWriter;

    BinaryUtil() = delete;

    // The empty int32 array. An empty vector allocates nothing, so every empty array ReadInts
    // returns costs what sharing this one would.
    static inline const std::vector<std::int32_t> defaultInts{};

    static std::vector<std::int32_t> ReadInts(Reader& reader);
    static void WriterInts(Writer& writer, std::span<const std::int32_t> datas);
    static std::vector<std::int32_t> ReadIntList(Reader& reader);
    static void WriterIntList(Writer& writer, std::span<const std::int32_t> datas);
    static std::vector<std::uint16_t> ReadUshortList(Reader& reader);
    static void WriterUshortList(Writer& writer, std::span<const std::uint16_t> datas);
    static engine::Vector3 ReadVector3(Reader& reader);
    static void WriterVector3(Writer& writer, engine::Vector3 val);
    static std::vector<engine::Vector3> ReadVector3List(Reader& reader);
    static void WriterVector3List(Writer& writer, std::span<const engine::Vector3> datas);

    // uint32 count, then each record as it reads itself (at least one byte each).
    template <class T>
    requires std::derived_from<T, VexaLib::Data::IBinaryReadWriter> && std::default_initializable<T>
    static std::vector<T> ReadBinaryList32(Reader& reader) {
        const std::uint32_t count = reader.ReadUInt32();
        std::vector<T> records;
        records.reserve(reader.CheckCount(count, 1));
        for (std::uint32_t i = 0; i < count; ++i)
            records.emplace_back().Read(reader);
        return records;
    }
    template <class T>
    requires std::derived_from<T, VexaLib::Data::IBinaryReadWriter>
    static void WriterBinaryList32(Writer& writer, std::span<const T> datas) {
        writer.WriteUInt32(static_cast<std::uint32_t>(datas.size()));
        for (const T& record : datas)
            record.Writer(writer);
    }

    // Fails with an ArgumentException when `count` elements do not fit a 16-bit count.
    static void CheckCount16(std::size_t count);
};

}  // namespace Game::DB
