/*
 * Routes a loaded table to the static Load that takes its rows. FindDMHook picks the hook by table
 * id, and the hook has ListOf check the table's class and narrow it to its row list. A further
 * table needs both a hook function and a case in the switch.
 */
#include "config/dm_hooks.h"

#include <stdexcept>
#include <string>

#include "config/dm_snaker.h"

namespace {

// The list field of the table's own class, shared with the table; null for a file that held a
// null list.
template <class S, class Rows>
std::shared_ptr<const Rows> ListOf(const std::shared_ptr<TableDataBase>& table, Rows S::*field) {
    // The cast of a null table is null too, so a missing table ends in the same exception as one
    // of the wrong class.
    auto* typed = dynamic_cast<S*>(table.get());
    if (!typed)
        throw std::invalid_argument("DM hook: the table is not a " +
                                    std::string(Rw::Patch::CppTypeName<S>()));
    if (typed->rowsNull) return nullptr;
    // Points at the field but shares ownership of the whole table, so the list cannot outlive the
    // object containing it.
    return std::shared_ptr<const Rows>(table, &(typed->*field));
}

void SnakerAttrHook(const std::shared_ptr<TableDataBase>& table) {
    DMSnakerAttr::Load(ListOf(table, &SnakerAttrSerialize::mSnakerAttrs));
}
void SnakerFoodHook(const std::shared_ptr<TableDataBase>& table) {
    DMSnakerFood::Load(ListOf(table, &SnakerFoodSerialize::mSnakerFoods));
}
void SnakerFubenHook(const std::shared_ptr<TableDataBase>& table) {
    DMSnakerFuben::Load(ListOf(table, &SnakerFubenSerialize::mSnakerFubens));
}
void SnakerMapHook(const std::shared_ptr<TableDataBase>& table) {
    DMSnakerMap::Load(ListOf(table, &SnakerMapSerialize::mSnakerMaps));
}

}  // namespace

DMLoadHook FindDMHook(TableID table) {
    switch (table) {
        case TableID::SnakerAttr:
            return &SnakerAttrHook;
        case TableID::SnakerFood:
            return &SnakerFoodHook;
        case TableID::SnakerFuben:
            return &SnakerFubenHook;
        case TableID::SnakerMap:
            return &SnakerMapHook;
        default:
            return nullptr;
    }
}
