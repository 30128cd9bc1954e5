/*
 * Holds one entry per outstanding token and matches tokens by pointer, so holders may release in
 * any order.
 */
#include "foundation/mono/locks.h"

#include <algorithm>

namespace Rw::Logic {

std::shared_ptr<LockObject> Locks::Lock() {
    auto token = std::make_shared<LockObject>();
    objs.push_back(token);
    return token;
}

bool Locks::Release(const std::shared_ptr<LockObject>& obj) {
    auto it = std::find(objs.begin(), objs.end(), obj);
    if (it == objs.end()) return false;
    objs.erase(it);
    return true;
}

}  // namespace Rw::Logic
