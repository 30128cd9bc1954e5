/*
 * Tells the owning handle, at most once, that its instance has been destroyed.
 */
#include "assets/res_cache_listen.h"

#include "foundation/patch/patch_hook.h"

void ResCacheListen::OnDestroy() {
    RW_PATCH(ResCacheListen, OnDestroy);
    if (IResCacheListenCallback* listener = std::exchange(listenCallback, nullptr))
        listener->OnAbnormalRecycle();
}
