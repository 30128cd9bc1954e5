#pragma once
// The model pool of the UI demo's model view: the main window's view takes the demo unit from
// it. It exists only while the demo windows run (the client's own pool comes later, with the
// scene); Close parks the view and removes the pool, leaving the run after it as it was.

#include "platform/core/ref.h"

class PoolManager;

namespace gameclient {

class DemoModelViewPool {
public:
    // Makes the pool, which reads its entity paths in the coming frames, when no pool runs yet.
    DemoModelViewPool();
    ~DemoModelViewPool() { Close(); }
    DemoModelViewPool(const DemoModelViewPool&) = delete;
    DemoModelViewPool& operator=(const DemoModelViewPool&) = delete;

    // Parks the view (once), then removes the pool if this made it.
    void Close();

private:
    engine::Ref<PoolManager> m_pool;  // set when this made it
    bool m_closed = false;
};

}  // namespace gameclient
