// The patch slots of the lookups config/data_manager_inline.h inlines, instantiated here once.

#include "config/data_manager.h"
#include "foundation/patch/patch_hook.h"

#define RW_DM_INSTANTIATE_SLOT_(sig) RW_PATCH_INSTANTIATE_SLOT(sig);
RW_DM_INLINE_SLOTS(RW_DM_INSTANTIATE_SLOT_)
#undef RW_DM_INSTANTIATE_SLOT_
