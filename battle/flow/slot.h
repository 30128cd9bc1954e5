#pragma once
// The component on a slot's trigger box: the slot's id, type and status. A status change gives
// the plate its look and records the status in the saved team.

#include <cstdint>

#include "foundation/patch/patch_hook.h"
#include "util/abs_com_mono.h"

class ScriptBinder;

class Slot : public AbsComMono {
public:
    // GlobalData.SlotStaus.
    enum class SlotStaus : std::int32_t { Lock = 1, HasModel = 2, NoModel = 3, LoadingModel = 4 };

    static void BindScript(ScriptBinder& b);

    void Init(std::int32_t status, std::int32_t id, std::int32_t slotType);
    void SetStatus(std::int32_t status);

    std::int32_t id = 0;
    std::int32_t slotType = 0;
    std::int32_t status = static_cast<std::int32_t>(SlotStaus::Lock);
    std::int32_t containType = 2;
    bool isTriggerEnter = false;
};
