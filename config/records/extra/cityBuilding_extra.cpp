/*
 * Keeps a shared id list in step with the ResId text. ResIdArray builds it on demand and SetResId
 * replaces text and list together; both leave the parsing to InitResIdArray, which installs a new
 * list instead of refilling the old one.
 */
#include "config/generated/records/cityBuilding.h"
#include "foundation/base/text_parse.h"
#include "foundation/patch/patch_hook.h"

std::shared_ptr<std::vector<std::int32_t>> cityBuilding::ResIdArray() {
    RW_PATCH(cityBuilding, ResIdArray);
    if (!_resIdArray.list) InitResIdArray();
    return _resIdArray.list;
}

void cityBuilding::SetResId(std::string_view resId) {
    RW_PATCH(cityBuilding, SetResId, resId);
    if (resId == ResId) return;
    std::shared_ptr<std::vector<std::int32_t>> old = _resIdArray.list;
    ResId = resId;
    // Must precede the rebuild: for an empty ResId InitResIdArray returns early, and this emptied
    // list stays current.
    if (old) old->clear();
    InitResIdArray();
}

void cityBuilding::InitResIdArray() {
    RW_PATCH(cityBuilding, InitResIdArray);
    if (ResId.empty()) return;
    std::size_t pieces = 1;
    for (char c : ResId)
        pieces += c == '|';
    auto ids = std::make_shared<std::vector<std::int32_t>>();
    ids->reserve(pieces);
    std::string_view rest = ResId;
    while (true) {
        const std::size_t bar = rest.find('|');
        if (std::optional<std::int32_t> id = Rw::Tool::TryParseInt32(rest.substr(0, bar)))
            ids->push_back(*id);
        if (bar == std::string_view::npos) break;
        rest.remove_prefix(bar + 1);
    }
    _resIdArray.list = std::move(ids);
}
