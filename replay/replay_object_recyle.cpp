/*
 * Logs the making of an ended object's placeholder and each event that still reaches it; the event
 * itself changes nothing here.
 */
#include "replay/replay_object_recyle.h"

#include "foundation/base/debug.h"
#include "foundation/patch/patch_hook.h"
#include "replay/replay_object_event.h"
#include "replay/replay_text.h"

ReplayObjectRecyle::ReplayObjectRecyle(std::int32_t index, std::string asset, float lifeTime)
    : index(index), asset(std::move(asset)), life_time(lifeTime) {
    Rw::Tool::Debug::Log(
        [this] {
            // The this-> is needed: the parameters hide the members of the same name, and the
            // asset parameter has already been moved from.
            return "ReplayObjectRecyle Init=" + std::to_string(this->index) + "," + this->asset + "," +
                   ReplayText::Num(life_time) + " ";
        },
        0);
}

void ReplayObjectRecyle::Excute(const ReplayObjectEventBase& evt) {
    RW_PATCH(ReplayObjectRecyle, Excute, evt);
    Rw::Tool::Debug::Log(
        [this, &evt] {
            return "ReplayManager fail ReplayObjectRecyle " + std::to_string(index) + "," + asset + "," +
                   ReplayText::Num(life_time) + ",Excute=" + evt.ToString() + " ";
        },
        0);
}
