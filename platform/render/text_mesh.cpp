/*
 * Holds the out-of-line destructor of TextMesh; the rest is inline.
 */
#include "platform/render/text_mesh.h"

namespace engine {

TextMesh::~TextMesh() = default;

}  // namespace engine
