/*
 * Rebuilds vectors, quaternions, colors, transforms, arrays and meshes from the floats, integers
 * and booleans of a binary reader. The data carries no names or type marks, so the order of the
 * reads is the format itself, and the only state the methods share is the reader's position.
 * Larger values are composed of the smaller readers: arrays go through one common helper, and a
 * mesh is a sequence of such arrays. A read that is added, dropped or moved shifts everything
 * after it.
 */
#include "foundation/serialize/binary_reader_extend.h"

#include "foundation/base/argument_exception.h"

namespace VexaLib {

using Reader = BinaryReader_Extend::Reader;

namespace {

// Layout: a flag that is true for an absent array, then a count, then the items. An absent array
// gives nullopt, which callers can tell from a present one with a count of 0. Bytes is the size of
// one item in the data, not sizeof(T).
template <class T, std::size_t Bytes, class ReadOne>
std::optional<std::vector<T>> ReadArray(Reader& reader, ReadOne readOne) {
    if (reader.ReadBoolean()) return std::nullopt;
    const std::int32_t count = reader.ReadInt32();
    std::vector<T> items;
    // The count comes from the data, so it passes through CheckCount together with the item size
    // before any memory is reserved. Three Vector3 items, for example, stand for 3 * 12 = 36
    // bytes.
    items.reserve(reader.CheckCount(count, Bytes));
    for (std::int32_t i = 0; i < count; ++i)
        items.push_back(readOne(reader));
    return items;
}

}  // namespace

engine::Vector2 BinaryReader_Extend::ReadVector2(Reader& reader) {
    // Named locals pin down the order of the reads. As plain function arguments, the two calls
    // could run in either order.
    const float x = reader.ReadSingle();
    const float y = reader.ReadSingle();
    return {x, y};
}

engine::Vector3 BinaryReader_Extend::ReadVector3(Reader& reader) {
    const float x = reader.ReadSingle();
    const float y = reader.ReadSingle();
    const float z = reader.ReadSingle();
    return {x, y, z};
}

engine::Vector4 BinaryReader_Extend::ReadVector4(Reader& reader) {
    const float x = reader.ReadSingle();
    const float y = reader.ReadSingle();
    const float z = reader.ReadSingle();
    const float w = reader.ReadSingle();
    return {x, y, z, w};
}

engine::Vector2Int BinaryReader_Extend::ReadVector2Int(Reader& reader) {
    const std::int32_t x = reader.ReadInt32();
    const std::int32_t y = reader.ReadInt32();
    return {x, y};
}

engine::Vector3Int BinaryReader_Extend::ReadVector3Int(Reader& reader) {
    const std::int32_t x = reader.ReadInt32();
    const std::int32_t y = reader.ReadInt32();
    const std::int32_t z = reader.ReadInt32();
    return {x, y, z};
}

engine::Quaternion BinaryReader_Extend::ReadQuaternion(Reader& reader) {
    const engine::Vector4 v = ReadVector4(reader);
    return {v.x, v.y, v.z, v.w};
}

engine::Color BinaryReader_Extend::ReadColor(Reader& reader) {
    const engine::Vector4 v = ReadVector4(reader);
    return {v.x, v.y, v.z, v.w};
}

void BinaryReader_Extend::Read(Reader& reader, engine::Vector2& value) {
    value = ReadVector2(reader);
}

void BinaryReader_Extend::Read(Reader& reader, engine::Transform* transform) {
    // Checked before the first read, so a null transform leaves the reader where it was.
    if (!transform) throw Rw::ArgumentNullException("transform");
    const engine::Vector3 position = ReadVector3(reader);
    const engine::Quaternion rotation = ReadQuaternion(reader);
    transform->SetPositionAndRotation(position, rotation);
    // The scale follows as three more floats after the seven of position and rotation, and it is
    // set as the local scale.
    transform->SetLocalScale(ReadVector3(reader));
}

std::optional<std::vector<engine::Vector3>> BinaryReader_Extend::ReadVector3Array(Reader& reader) {
    // 12 is three floats of 4 bytes. The number must change together with what the item reader
    // consumes.
    return ReadArray<engine::Vector3, 12>(reader, &ReadVector3);
}

std::optional<std::vector<engine::Vector2>> BinaryReader_Extend::ReadVector2Array(Reader& reader) {
    return ReadArray<engine::Vector2, 8>(reader, &ReadVector2);
}

std::optional<std::vector<engine::Vector4>> BinaryReader_Extend::ReadVector4Array(Reader& reader) {
    return ReadArray<engine::Vector4, 16>(reader, &ReadVector4);
}

std::optional<std::vector<engine::Color>> BinaryReader_Extend::ReadColorArray(Reader& reader) {
    return ReadArray<engine::Color, 16>(reader, &ReadColor);
}

std::optional<std::vector<std::int32_t>> BinaryReader_Extend::ReadIntArray(Reader& reader) {
    return ReadArray<std::int32_t, 4>(reader, [](Reader& r) { return r.ReadInt32(); });
}

engine::Mesh BinaryReader_Extend::ReadMesh(Reader& reader) {
    engine::Mesh mesh;
    // A true flag stands for an absent mesh: nothing follows it, and the caller gets an empty
    // mesh, not a null.
    if (reader.ReadBoolean()) return mesh;
    // An absent channel leaves the mesh's channel empty.
    if (auto vertices = ReadVector3Array(reader)) mesh.SetVertices(std::move(*vertices));
    if (auto triangles = ReadIntArray(reader)) mesh.SetTriangles(std::move(*triangles));
    if (auto normals = ReadVector3Array(reader)) mesh.SetNormals(std::move(*normals));
    if (auto tangents = ReadVector4Array(reader)) mesh.SetTangents(std::move(*tangents));
    if (auto colors = ReadColorArray(reader)) mesh.SetColors(std::move(*colors));
    // Each UV channel has its own absent flag, so even an unused one takes up a boolean. The
    // number of channels is thereby part of the format.
    for (int channel = 0; channel < engine::Mesh::kUVChannels; ++channel)
        if (auto uvs = ReadVector2Array(reader)) mesh.SetUVs(channel, std::move(*uvs));
    return mesh;
}

}  // namespace VexaLib
