#pragma once
// Id lookup over a table the scripts read by id only. The state is static per row type: the rows
// in file order (the loader's own list, shared with the table object, not a copy) and a map from
// each row's id to the row, where a later row with the same id wins. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/patch/patch_hook.h"

template <class T>
class DataManagerAdv {
public:
    using Rows = std::vector<std::unique_ptr<T>>;
    using IdOf = std::function<std::int32_t(const T&)>;

    DataManagerAdv() = default;

    // Replaces the held list and map. A null list or a null row fails (std::invalid_argument) and
    // leaves what was held before.
    static void LoadList(const IdOf& idOf, std::shared_ptr<const Rows> rows);
    // The row held under `id`; null when no row has it, or before the first LoadList.
    static const T* GetByID(std::int32_t id);

    // The held rows (null before the first LoadList).
    static const std::shared_ptr<const Rows>& list() { return s_list; }
    static const std::unordered_map<std::int32_t, const T*>& dic() { return s_dic; }

private:
    static inline std::shared_ptr<const Rows> s_list;
    static inline std::unordered_map<std::int32_t, const T*> s_dic;
};

template <class T>
void DataManagerAdv<T>::LoadList(const IdOf& idOf, std::shared_ptr<const Rows> rows) {
    RW_PATCH_STATIC(DataManagerAdv<T>, LoadList, idOf, rows);
    if (!rows) throw std::invalid_argument("DataManagerAdv::LoadList: the row list is null");
    if (!idOf) throw std::invalid_argument("DataManagerAdv::LoadList: no id selector");
    std::unordered_map<std::int32_t, const T*> map;
    map.reserve(rows->size());
    for (std::size_t i = 0; i < rows->size(); ++i) {
        const T* row = (*rows)[i].get();
        if (!row)
            throw std::invalid_argument("DataManagerAdv::LoadList: row " + std::to_string(i) + " is null");
        map.insert_or_assign(idOf(*row), row);
    }
    s_list = std::move(rows);
    s_dic = std::move(map);
}

template <class T>
const T* DataManagerAdv<T>::GetByID(std::int32_t id) {
    RW_PATCH_STATIC(DataManagerAdv<T>, GetByID, id);
    auto it = s_dic.find(id);
    return it == s_dic.end() ? nullptr : it->second;
}
