/*
 * Turns a window's comma-separated guide ids into one call to the scripts' guide queue. Enabling
 * the component with SelfCheck set runs initLogic, which takes the filtered list from
 * getCollectIds and passes it on as a single string. Scripts can reach the same steps through the
 * binding and run them at another time.
 */
#include "guide/yindao_collect.h"

#include <string_view>

#include "foundation/patch/patch_hook.h"
#include "script/lua/script_binder.h"
#include "script/script_call.h"
#include "util/splite_extend.h"

std::string YindaoCollect::getCollectIds() const {
    RW_PATCH(YindaoCollect, getCollectIds);
    if (yindaoIds.empty()) return {};
    if (filterIds.empty()) return yindaoIds;
    const SpliteExtend::Parts ids = SpliteExtend::SpliteComma(yindaoIds);
    const SpliteExtend::Parts filters = SpliteExtend::SpliteComma(filterIds);
    std::string out;
    for (std::string_view id : ids) {
        bool filtered = false;
        // Whole ids are compared as text, so "101" does not remove "1011", and "0101" would not
        // count as "101".
        for (std::string_view f : filters)
            filtered = filtered || f == id;
        if (filtered) continue;
        // The separator is written before an id and only if one was kept already, so a filtered
        // first or last id leaves no stray comma.
        if (!out.empty()) out += ',';
        out += id;
    }
    return out;
}

void YindaoCollect::initLogic() {
    RW_PATCH(YindaoCollect, initLogic);
    const std::string ids = getCollectIds();
    // Has is asked first so that a missing script function ends here without an error.
    if (ids.empty() || !ScriptCall::Has("YindaoMgr", "ShowQueueYindao")) return;
    ScriptCall::CallLogged("YindaoMgr", "ShowQueueYindao", ids);
}

void YindaoCollect::Start() {
    RW_PATCH(YindaoCollect, Start);
}

void YindaoCollect::OnEnable() {
    RW_PATCH(YindaoCollect, OnEnable);
    if (SelfCheck) initLogic();
}

void YindaoCollect::OnDisable() {
    RW_PATCH(YindaoCollect, OnDisable);
}

void YindaoCollect::BindScript(ScriptBinder& b) {
    b.Class<YindaoCollect>()
        .Field("yindaoIds", &YindaoCollect::yindaoIds)
        .Field("filterIds", &YindaoCollect::filterIds)
        .Field("SelfCheck", &YindaoCollect::SelfCheck)
        .Method("getCollectIds", &YindaoCollect::getCollectIds)
        .Method("initLogic", &YindaoCollect::initLogic)
        .Method("Start", &YindaoCollect::Start)
        .Method("OnEnable", &YindaoCollect::OnEnable)
        .Method("OnDisable", &YindaoCollect::OnDisable);
}
