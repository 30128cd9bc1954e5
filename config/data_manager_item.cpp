// Items by id and by type, item packages, world-map items and buffs, arena ranks (clamped by the
// row count), noble levels, jump links, sale offers, dispatch tasks, lost heroes and gift bags.

#include "config/data_manager.h"
#include "config/generated/records/arena_high.h"
#include "config/generated/records/buff_wm.h"
#include "config/generated/records/dispatchlv.h"
#include "config/generated/records/dispatchtask.h"
#include "config/generated/records/gift_bag.h"
#include "config/generated/records/item.h"
#include "config/generated/records/itemPackage.h"
#include "config/generated/records/item_wm.h"
#include "config/generated/records/jumpTo.h"
#include "config/generated/records/losehero.h"
#include "config/generated/records/noble.h"
#include "config/generated/records/sale.h"

using DataIndex::Insert;

using DataIndex::IdOf;

namespace {}  // namespace

// Builds the id index and the per-type dictionaries together, on demand from GetItemById and
// GetItemsByType. The stored pointers refer to rows that itemData owns, so they are good only
// while those rows live.
void DataManager::parseItemCfg() {
    RW_PATCH(DataManager, parseItemCfg);
    const std::size_t rows = DataIndex::Rows(itemData);
    // Both counts have to match the list, since the two structures are filled one after the other.
    // An empty list returns before itemData is dereferenced and leaves earlier contents as they
    // are.
    if (rows == 0 || (mitemMaping.Count() == rows && itemTypeDicRows == rows)) return;
    // Must run before the loop below, which probes this index to decide which rows to take.
    mitemMaping.Sync(itemData, Insert::Strict, "item", IdOf<::item>);
    // The type dictionaries hold the rows the id index kept, in list order.
    itemTypeDic.clear();
    for (const auto& row : *itemData) {
        if (!row) continue;
        // Comparing the pointer as well as the id drops repeated ids. If two rows share Id 5 with
        // types 1 and 2, just the row that the index holds for 5 enters a type dictionary.
        auto it = mitemMaping.Map().find(row->Id);
        if (it != mitemMaping.Map().end() && it->second == row.get())
            itemTypeDic[row->type].emplace(row->Id, row.get());
    }
    itemTypeDicRows = rows;
}

const ::item* DataManager::GetItemById(std::int32_t id) {
    RW_PATCH(DataManager, GetItemById, id);
    parseItemCfg();
    auto it = mitemMaping.Map().find(id);
    return it == mitemMaping.Map().end() ? nullptr : it->second;
}

// Returns a pointer into itemTypeDic, null for a type without items. A later rebuild clears that
// dictionary, so fetch the map again rather than storing the pointer.
const std::unordered_map<std::int32_t, const ::item*>* DataManager::GetItemsByType(std::int32_t _type) {
    RW_PATCH(DataManager, GetItemsByType, _type);
    parseItemCfg();
    auto it = itemTypeDic.find(_type);
    return it == itemTypeDic.end() ? nullptr : &it->second;
}

// Uses typeItemDict, a separate grouping from itemTypeDic, so no parseItemCfg run is needed first.
const DataManager::Rows<::item>* DataManager::GetTypeItem(std::int32_t type) {
    RW_PATCH(DataManager, GetTypeItem, type);
    return typeItemDict.Find(
        itemData, type, [](const ::item& r) { return r.type; }, true);
}

const ::itemPackage* DataManager::GetItemPackageById(std::int32_t id) {
    RW_PATCH(DataManager, GetItemPackageById, id);
    return mitemPackageMaping.Find(itemPacakgeData, id, Insert::Strict, "itemPackage", IdOf<::itemPackage>);
}

const ::item_wm* DataManager::GetWMItemById(std::int32_t id) {
    RW_PATCH(DataManager, GetWMItemById, id);
    // The scan has to come before Find, because it is skipped once wmItemDic counts as built. It
    // can raise WMItemMaxLv but not lower it: from a start of 0, levels 3, 7 and 5 leave 7.
    if (!wmItemDic.Built() && itemWMsData)
        for (const auto& row : *itemWMsData)
            if (row && row->level > WMItemMaxLv) WMItemMaxLv = row->level;
    return wmItemDic.Find(itemWMsData, id, Insert::Strict, "item_wm", IdOf<::item_wm>);
}

const ::buff_wm* DataManager::GetBuffWMsDataById(std::int32_t id) {
    RW_PATCH(DataManager, GetBuffWMsDataById, id);
    return buffDic.Find(buffWMsData, id, Insert::Strict, "buff_wm", IdOf<::buff_wm>);
}

const ::arena_high* DataManager::GetArenaById(std::int32_t id) {
    RW_PATCH(DataManager, GetArenaById, id);
    // Clamped by the number of rows, not by the rows' ids.
    const std::size_t n = DataIndex::Rows(arenaData);
    // With 10 rows, ids -1 and 11 both give the last row, 0 gives the first, and 1 to 10 go to the
    // id index. Negative ids are tested before the cast, which would turn them into huge unsigned
    // values. The n >= 1 test keeps back() and front() off an empty list.
    if (n >= 1 && (id < 0 || static_cast<std::size_t>(id) > n)) return arenaData->back().get();
    if (n >= 1 && id == 0) return arenaData->front().get();
    // Reached for ids within 1 to the row count, or for an empty table. With rows of ids 1, 2 and
    // 5, asking for 3 comes here, while 5 has already been answered with the last row.
    return marenaMaping.Find(arenaData, id, Insert::Strict, "arena_high", IdOf<::arena_high>);
}

const ::noble* DataManager::GetNobleById(std::int32_t id) {
    RW_PATCH(DataManager, GetNobleById, id);
    return mnobleMaping.Find(nobleData, id, Insert::Strict, "noble", IdOf<::noble>);
}

const ::jumpTo* DataManager::GetJumpToById(std::int32_t id) {
    RW_PATCH(DataManager, GetJumpToById, id);
    return mjumpToMaping.Find(jumpData, id, Insert::Strict, "jumpTo", IdOf<::jumpTo>);
}

const ::sale* DataManager::GetSaleById(std::int32_t id) {
    RW_PATCH(DataManager, GetSaleById, id);
    return msaleMaping.Find(saleData, id, Insert::Strict, "sale", IdOf<::sale>);
}

const ::dispatchtask* DataManager::GetDispatchTaskById(std::int32_t id) {
    RW_PATCH(DataManager, GetDispatchTaskById, id);
    return mdispatchtaskMaping.Find(dispatchTaskData, id, Insert::Strict, "dispatchtask",
                                    IdOf<::dispatchtask>);
}

const ::dispatchlv* DataManager::GetDispatchLvById(std::int32_t id) {
    RW_PATCH(DataManager, GetDispatchLvById, id);
    return mdispatchlvMaping.Find(dispatchLvData, id, Insert::Strict, "dispatchlv", IdOf<::dispatchlv>);
}

const ::losehero* DataManager::GetLoseheroById(std::int32_t id) {
    RW_PATCH(DataManager, GetLoseheroById, id);
    return mloseheroMaping.Find(loseheroData, id, Insert::Strict, "losehero", IdOf<::losehero>);
}

const ::gift_bag* DataManager::GetGiftBagById(std::int32_t id) {
    RW_PATCH(DataManager, GetGiftBagById, id);
    return mgift_bagMaping.Find(giftBagData, id, Insert::Strict, "gift_bag", IdOf<::gift_bag>);
}
