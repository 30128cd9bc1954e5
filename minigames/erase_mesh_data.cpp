/*
 * Drops the two shared mesh references and leaves isHole as it was.
 */
#include "minigames/erase_mesh_data.h"

#include "foundation/patch/patch_hook.h"

namespace Erase {

void EraseMeshData::Clear() {
    RW_PATCH(EraseMeshData, Clear);
    surfaceMesh.reset();
    edgeMesh.reset();
}

}  // namespace Erase
