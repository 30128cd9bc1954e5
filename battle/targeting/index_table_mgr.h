#pragma once
// The scene component that owns the grid's lifetime: it initialises the grid once, moves its
// origin with the formation, and empties the per-slot targets in every frame of a fight. Its
// object, "IndexTableMgr", is made on first use and kept across scene loads.

#include "foundation/patch/patch_hook.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"
#include "util/abs_com_mono.h"

class IndexTableMgr : public AbsComMono {
public:
    static constexpr const char* kObjectName = "IndexTableMgr";

    IndexTableMgr();

    // Needs a running player.
    static IndexTableMgr* instance();
    // The grid for 49 player and 49 enemy slots (once per process).
    void InitIndexTable();
    void SetIndexTableOriginPointOffset(engine::Vector3 originPoint);

    void Update() override;

    static engine::Ref<IndexTableMgr> mInstance;

    RW_PATCH_BASE(IndexTableMgr, AbsComMono, Update, void());
};
