/*
 * Sorts recycled HUD panels into stacks by panelType, creating a type's stack on first use.
 */
#include "assets/hf_pool_assemble.h"

#include "foundation/patch/patch_hook.h"

void HF_PoolAssemble::Recycle(AbsUIHud* panel) {
    RW_PATCH(HF_PoolAssemble, Recycle, panel);
    if (!panel) return;
    m_DicPoolAssemble[panel->panelType()].Recycle(panel);
}

void HF_PoolAssemble::Clear() {
    RW_PATCH(HF_PoolAssemble, Clear);
    for (auto& [type, stack] : m_DicPoolAssemble)
        stack.Clear();
    m_DicPoolAssemble = {};
}
