/*
 * Takes a plain element record and copies it field by field; a null record leaves the element as
 * it was, with nothing cleared.
 */
#include "worldmap/elements/base/net_element_data_base.h"

#include "foundation/patch/patch_hook.h"
#include "worldmap/elements/base/simple_element_data.h"

void NetElementDataBase::SetData(const SimpleElementData* data) {
    RW_PATCH(NetElementDataBase, SetData, data);
    if (!data) return;
    roleId = data->roleId;
    Setlevel(data->level);
    skinId = data->skinId;
    x = data->x;
    y = data->y;
    brokenVillageResId = data->brokenVillageResId;
    camp = data->camp;
    _resIdx = data->resIdx;
}
