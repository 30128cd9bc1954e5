/*
 * Applies the pairs in one pass, so the last complete pair naming an object decides its parent.
 */
#include "foundation/scene/object_binder.h"

namespace Rw::Mono {

void ObjectBinder::Start() {
    for (const Pair& p : pair) {
        engine::Transform* obj = p.obj.Get();
        engine::Transform* parent = p.parent.Get();
        if (obj && parent) obj->SetParent(parent, true);
    }
}

}  // namespace Rw::Mono
