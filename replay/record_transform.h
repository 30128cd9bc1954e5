/*
 * Declares three small value records, each tying packed components to an object through index.
 * They share a pattern: fields are filled by the constructor or by Reader, unpacked on demand by
 * one accessor, and written by Writer. The integers are the stored truth, so code that edits a key
 * must put packed values in it.
 */
#pragma once
// The packed transform keys of a frame: a position, a rotation or a scale of one object.

#include <cstdint>
#include <string>

#include "foundation/serialize/type_builder.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "replay/replay_data_base.h"

namespace Rw::Serialize {
class RwBinaryReader;
class RwBinaryWriter;
}  // namespace Rw::Serialize

// A stored key is 8 bytes. A default one has index 0 and zero components, which is also what
// Reader starts from.
class RecordPostion : public ReplayDataBase {
public:
    std::uint16_t index = 0;
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::int16_t z = 0;
    // Working state of the key in memory; a key that has just been read has it false.
    bool remove_flag = false;  // not stored

    RecordPostion() = default;
    RecordPostion(std::uint16_t index, std::int16_t x, std::int16_t y, std::int16_t z);
    engine::Vector3 postion() const;

    static RecordPostion Reader(Rw::Serialize::RwBinaryReader& r);
    static void Writer(Rw::Serialize::RwBinaryWriter& w, const RecordPostion& v);
    std::string ToString() const override;
    void WriteText(std::ostream& out) const override;
    static void Reflect(Rw::Reflection::TypeBuilder<RecordPostion>& t) { t.Name("RecordPostion", "replay"); }
};

// A stored key is 6 bytes, since each component is cut to one byte instead of a short.
class RecordRotation : public ReplayDataBase {
public:
    std::uint16_t index = 0;
    std::uint8_t x = 0;  // each a signed byte
    std::uint8_t y = 0;
    std::uint8_t z = 0;
    std::uint8_t w = 0;
    bool remove_flag = false;  // not stored

    RecordRotation() = default;
    RecordRotation(std::uint16_t index, std::uint8_t x, std::uint8_t y, std::uint8_t z, std::uint8_t w);
    engine::Quaternion rotation() const;

    static RecordRotation Reader(Rw::Serialize::RwBinaryReader& r);
    static void Writer(Rw::Serialize::RwBinaryWriter& w, const RecordRotation& v);
    std::string ToString() const override;
    void WriteText(std::ostream& out) const override;
    static void Reflect(Rw::Reflection::TypeBuilder<RecordRotation>& t) {
        t.Name("RecordRotation", "replay");
    }
};

// Laid out like RecordPostion but unpacked differently, so the shorts of one must not be copied
// into the other.
class RecordScale : public ReplayDataBase {
public:
    std::uint16_t index = 0;
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::int16_t z = 0;
    bool remove_flag = false;  // not stored

    RecordScale() = default;
    RecordScale(std::uint16_t index, std::int16_t x, std::int16_t y, std::int16_t z);
    engine::Vector3 scale() const;

    static RecordScale Reader(Rw::Serialize::RwBinaryReader& r);
    static void Writer(Rw::Serialize::RwBinaryWriter& w, const RecordScale& v);
    std::string ToString() const override;
    void WriteText(std::ostream& out) const override;
    static void Reflect(Rw::Reflection::TypeBuilder<RecordScale>& t) { t.Name("RecordScale", "replay"); }
};
