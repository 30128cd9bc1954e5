#include "foundation/serialize/binary_writer_extend.h"

#include <limits>

#include "foundation/base/argument_exception.h"

namespace VexaLib {

using Writer = BinaryWriter_Extend::Writer;

namespace {

template <class T>
void WriteArray(Writer& writer, const std::vector<T>* array) {
    if (!array) {
        writer.WriteBoolean(true);
        return;
    }
    if (array->size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw Rw::ArgumentOutOfRangeException("array");
    writer.WriteBoolean(false);
    writer.WriteInt32(static_cast<std::int32_t>(array->size()));
    for (const T& item : *array) {
        if constexpr (std::is_same_v<T, std::int32_t>) {
            writer.WriteInt32(item);
        } else {
            BinaryWriter_Extend::Write(writer, item);
        }
    }
}

}  // namespace

void BinaryWriter_Extend::Write(Writer& writer, engine::Vector2 value) {
    writer.WriteSingle(value.x);
    writer.WriteSingle(value.y);
}

void BinaryWriter_Extend::Write(Writer& writer, engine::Vector3 value) {
    writer.WriteSingle(value.x);
    writer.WriteSingle(value.y);
    writer.WriteSingle(value.z);
}

void BinaryWriter_Extend::Write(Writer& writer, engine::Vector4 value) {
    writer.WriteSingle(value.x);
    writer.WriteSingle(value.y);
    writer.WriteSingle(value.z);
    writer.WriteSingle(value.w);
}

void BinaryWriter_Extend::Write(Writer& writer, engine::Vector2Int value) {
    writer.WriteInt32(value.x);
    writer.WriteInt32(value.y);
}

void BinaryWriter_Extend::Write(Writer& writer, engine::Vector3Int value) {
    writer.WriteInt32(value.x);
    writer.WriteInt32(value.y);
    writer.WriteInt32(value.z);
}

void BinaryWriter_Extend::Write(Writer& writer, engine::Quaternion value) {
    Write(writer, engine::Vector4{value.x, value.y, value.z, value.w});
}

void BinaryWriter_Extend::Write(Writer& writer, engine::Color value) {
    Write(writer, engine::Vector4{value.r, value.g, value.b, value.a});
}

void BinaryWriter_Extend::Write(Writer& writer, engine::Color32 value) {
    writer.WriteByte(value.r);
    writer.WriteByte(value.g);
    writer.WriteByte(value.b);
    writer.WriteByte(value.a);
}

void BinaryWriter_Extend::Write(Writer& writer, const engine::Transform* value) {
    if (!value) throw Rw::ArgumentNullException("value");
    Write(writer, value->Position());
    Write(writer, value->Rotation());
    Write(writer, value->LocalScale());
}

void BinaryWriter_Extend::Write(Writer& writer, const std::vector<engine::Vector3>* array) {
    WriteArray(writer, array);
}

void BinaryWriter_Extend::Write(Writer& writer, const std::vector<engine::Vector2>* array) {
    WriteArray(writer, array);
}

void BinaryWriter_Extend::Write(Writer& writer, const std::vector<engine::Vector4>* array) {
    WriteArray(writer, array);
}

void BinaryWriter_Extend::Write(Writer& writer, const std::vector<engine::Color>* array) {
    WriteArray(writer, array);
}

void BinaryWriter_Extend::Write(Writer& writer, const std::vector<std::int32_t>* array) {
    WriteArray(writer, array);
}

void BinaryWriter_Extend::WriteMesh(Writer& writer, const engine::Mesh* mesh) {
    if (!mesh) {
        writer.WriteBoolean(true);
        return;
    }
    writer.WriteBoolean(false);
    Write(writer, &mesh->Vertices());
    Write(writer, &mesh->Triangles());
    Write(writer, &mesh->Normals());
    Write(writer, &mesh->Tangents());
    Write(writer, &mesh->Colors());
    for (int channel = 0; channel < engine::Mesh::kUVChannels; ++channel)
        Write(writer, &mesh->GetUVs(channel));
}

}  // namespace VexaLib
