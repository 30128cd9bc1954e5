#pragma once
// A mesh from the bytes of a text asset holding one mesh record.

#include "platform/io/text_asset.h"
#include "platform/render/mesh.h"

namespace VexaLib {

struct TextAsset_Extend {
    // A null asset throws Rw::ArgumentNullException ("textAsset"); a record that ends early
    // throws the reader's end-of-data error.
    static engine::Mesh ToMesh(const engine::TextAsset* textAsset);
};

}  // namespace VexaLib
