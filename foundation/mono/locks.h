#pragma once
// A counted lock made of tokens: each holder keeps the token it was given and hands it back once.
// It counts holders on the main thread; it is not a thread lock.

#include <memory>
#include <vector>

namespace Rw::Logic {

// A token carries no data; only its identity matters.
struct LockObject {};

class Locks {
public:
    // Makes a new token and holds it.
    std::shared_ptr<LockObject> Lock();
    // Gives the token back; false when it was not held (released twice, or from another lock).
    bool Release(const std::shared_ptr<LockObject>& obj);
    bool IsEmpty() const { return objs.empty(); }

    std::vector<std::shared_ptr<LockObject>> objs;
};

}  // namespace Rw::Logic
