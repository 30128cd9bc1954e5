#pragma once
// Engine values written to a plain little-endian stream, in the layouts BinaryReader_Extend
// reads: vectors, integer vectors, quaternions, colours (and 32-bit colours as four bytes),
// transforms, arrays and whole meshes. A null array or mesh writes the absent flag 1 alone.

#include <cstdint>
#include <vector>

#include "foundation/serialize/rw_binary_writer.h"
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

struct BinaryWriter_Extend {
    using Writer = Rw::Serialize::RwBinaryWriter;

    static void Write(Writer& writer, engine::Vector2 value);
    static void Write(Writer& writer, engine::Vector3 value);
    static void Write(Writer& writer, engine::Vector4 value);
    static void Write(Writer& writer, engine::Vector2Int value);
    static void Write(Writer& writer, engine::Vector3Int value);
    static void Write(Writer& writer, engine::Quaternion value);
    static void Write(Writer& writer, engine::Color value);
    static void Write(Writer& writer, engine::Color32 value);
    // World position, world rotation, local scale. A null transform throws
    // Rw::ArgumentNullException ("value") before anything is written.
    static void Write(Writer& writer, const engine::Transform* value);

    static void Write(Writer& writer, const std::vector<engine::Vector3>* array);
    static void Write(Writer& writer, const std::vector<engine::Vector2>* array);
    static void Write(Writer& writer, const std::vector<engine::Vector4>* array);
    static void Write(Writer& writer, const std::vector<engine::Color>* array);
    static void Write(Writer& writer, const std::vector<std::int32_t>* array);
    template <class T>
    static void Write(Writer& writer, const std::vector<T>& array) {
        Write(writer, &array);
    }

    // Each channel as the mesh hands it out (an empty channel is an empty array).
    static void WriteMesh(Writer& writer, const engine::Mesh* mesh);
};

}  // namespace VexaLib
