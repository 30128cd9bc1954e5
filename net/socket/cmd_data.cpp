#include "net/socket/cmd_data.h"

#include "foundation/patch/patch_hook.h"

void CmdData::Recycle() {
    RW_PATCH(CmdData, Recycle);
    Data.reset();
    OriginalData.reset();
}
