/*
 * Turns the bytes of a text asset into a mesh by running a binary reader over them and passing it
 * to BinaryReader_Extend::ReadMesh.
 */
#include "foundation/serialize/text_asset_extend.h"

#include "foundation/base/argument_exception.h"
#include "foundation/serialize/binary_reader_extend.h"

namespace VexaLib {

engine::Mesh TextAsset_Extend::ToMesh(const engine::TextAsset* textAsset) {
    if (!textAsset) throw Rw::ArgumentNullException("textAsset");
    Rw::Serialize::RwBinaryReader reader(std::span<const std::uint8_t>(textAsset->Bytes()));
    return BinaryReader_Extend::ReadMesh(reader);
}

}  // namespace VexaLib
