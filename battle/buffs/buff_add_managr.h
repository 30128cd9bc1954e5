#pragma once
// The chained-buff index of the buff_add table: when buff T is applied to a unit that already
// carries one of a row's buffs (by id, or by type when the row lists no ids), the row's target
// buff is applied to that unit as well. Rebuilt each time the table is set up; empty until then.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "config/data_index.h"
#include "config/data_manager_links.h"
#include "config/generated/table_enums.h"

class ICharacter;
class buff_add;

class BuffAddManagr {
public:
    using Rows = std::vector<const buff_add*>;

    BuffAddManagr() = delete;

    // Files the rows under their TriggerBuffId, each list in table order.
    static void InitTable(DataIndex::BoundList<buff_add> mbuff_adds);
    // The rows whose TriggerBuffId is mBuffId; null when none.
    static const Rows* Get(std::int32_t mBuffId);
    // Empties the index (tests).
    static void Clear();

    // The rows of Get(T) that fire, in table order: by BaseIDs when the row lists ids, otherwise
    // by BaseTypes; isActiveId and isActiveType tell what the unit carries.
    static Rows FiringRows(std::int32_t triggerBuffId, const std::function<bool(std::int32_t)>& isActiveId,
                           const std::function<bool(BuffTypeEnum)>& isActiveType);
    // Applies the target buff of every firing row to the unit: the unit is caster and single
    // target, skill id 0, recycled afterwards. A target buff without a row applies nothing.
    static void ApplyChainedBuffs(ICharacter& unit, std::int32_t triggerBuffId,
                                  const std::function<bool(std::int32_t)>& isActiveId,
                                  const std::function<bool(BuffTypeEnum)>& isActiveType);
};

// The index as DataManager's buff_add set-up sees it.
class BuffAddManagrTable final : public IBuffAddManagr {
public:
    void InitTable(DataIndex::BoundList<buff_add> rows) override;
};
