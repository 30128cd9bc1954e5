#pragma once
// Engine values read from a plain little-endian stream (no tags, no end byte): vectors, integer
// vectors, quaternions, colours, transforms, arrays of them and whole meshes in the mesh record
// form. An array is a flag byte (non-zero: absent, nothing follows), an int32 count and the
// elements; a count that is negative or promises more bytes than are left fails before anything
// is allocated. A stream that ends early fails with the reader's end-of-data error.

#include <cstdint>
#include <optional>
#include <vector>

#include "foundation/serialize/rw_binary_reader.h"
#include "platform/core/transform.h"
#include "platform/math/color.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector2.h"
#include "platform/math/vector2_int.h"
#include "platform/math/vector3.h"
#include "platform/math/vector3_int.h"
#include "platform/math/vector4.h"
#include "platform/render/mesh.h"

namespace VexaLib {

struct BinaryReader_Extend {
    using Reader = Rw::Serialize::RwBinaryReader;

    static engine::Vector2 ReadVector2(Reader& reader);
    static engine::Vector3 ReadVector3(Reader& reader);
    static engine::Vector4 ReadVector4(Reader& reader);
    static engine::Vector2Int ReadVector2Int(Reader& reader);
    static engine::Vector3Int ReadVector3Int(Reader& reader);
    static engine::Quaternion ReadQuaternion(Reader& reader);
    static engine::Color ReadColor(Reader& reader);
    static void Read(Reader& reader, engine::Vector2& value);
    // World position and rotation set together, then the local scale. A null transform throws
    // Rw::ArgumentNullException ("transform") before anything is read.
    static void Read(Reader& reader, engine::Transform* transform);

    // Nothing when the array is absent.
    static std::optional<std::vector<engine::Vector3>> ReadVector3Array(Reader& reader);
    static std::optional<std::vector<engine::Vector2>> ReadVector2Array(Reader& reader);
    static std::optional<std::vector<engine::Vector4>> ReadVector4Array(Reader& reader);
    static std::optional<std::vector<engine::Color>> ReadColorArray(Reader& reader);
    static std::optional<std::vector<std::int32_t>> ReadIntArray(Reader& reader);

    // A new mesh; empty when the record says there is none. Channels are applied in the record's
    // order: positions, triangles, normals, tangents, colours, texture coordinate sets 1 to 8.
    static engine::Mesh ReadMesh(Reader& reader);
};

}  // namespace VexaLib
