/*
 * Passes each table's row list to the LoadList of its own DataManagerAdv base, together with a
 * selector that reads the row's Id.
 */
#include "config/dm_snaker.h"

#include <utility>

namespace {

// One selector per hook, made on the first call and kept.
template <class T>
const typename DataManagerAdv<T>::IdOf& IdSelector() {
    // Static, so the returned reference stays valid after the call; each record class has its own.
    static const typename DataManagerAdv<T>::IdOf selector = [](const T& row) { return row.Id; };
    return selector;
}

}  // namespace

void DMSnakerAttr::Load(std::shared_ptr<const Rows> rows) {
    RW_PATCH_STATIC(DMSnakerAttr, Load, rows);
    // The rows are moved last, because the patch line above still uses them.
    LoadList(IdSelector<SnakerAttr>(), std::move(rows));
}

void DMSnakerFood::Load(std::shared_ptr<const Rows> rows) {
    RW_PATCH_STATIC(DMSnakerFood, Load, rows);
    LoadList(IdSelector<SnakerFood>(), std::move(rows));
}

void DMSnakerFuben::Load(std::shared_ptr<const Rows> rows) {
    RW_PATCH_STATIC(DMSnakerFuben, Load, rows);
    LoadList(IdSelector<SnakerFuben>(), std::move(rows));
}

void DMSnakerMap::Load(std::shared_ptr<const Rows> rows) {
    RW_PATCH_STATIC(DMSnakerMap, Load, rows);
    LoadList(IdSelector<SnakerMap>(), std::move(rows));
}
