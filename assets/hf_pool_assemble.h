#pragma once
// A set of recycling stacks keyed by HUD panel type (the HUD manager's floating panels).

#include <cstdint>
#include <unordered_map>

#include "assets/abs_ui_hud.h"
#include "assets/hf_pool_item_info.h"

class HF_PoolAssemble {
public:
    // Keeps the panel in the stack of its type (null is ignored).
    void Recycle(AbsUIHud* panel);
    // As HF_PoolItemInfo::TryGetPoolItem on the stack of the type (made when there is none).
    template <class T>
    bool TryGetPoolItem(std::int32_t type, T*& item) {
        return m_DicPoolAssemble[type].TryGetPoolItem(item);
    }
    // Throws every kept panel of every type away and starts an empty map.
    void Clear();

    std::unordered_map<std::int32_t, HF_PoolItemInfo> m_DicPoolAssemble;
};
