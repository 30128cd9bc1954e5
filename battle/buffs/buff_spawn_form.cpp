/*
 * Looks up a form record's parse by the record's id and parses only on a miss, so repeated spawns
 * on one thread share a single FormType.
 */
#include "battle/buffs/buff_spawn_form.h"

#include <cstdint>
#include <unordered_map>

#include "battle/targeting/fast_find_target_mgr_extend.h"
#include "config/generated/records/TDSkillForm.h"

std::shared_ptr<const FormType> BuffSpawnForm::Of(const TDSkillForm* form) {
    // Key 0 stands for no record.
    thread_local std::unordered_map<std::uint64_t, std::shared_ptr<const FormType>> kept;
    const std::uint64_t key = form ? form->RowUid() : 0;
    if (const auto it = kept.find(key); it != kept.end()) return it->second;
    auto parsed = std::make_shared<const FormType>(FastFindTargetMgrExtend::ParseFormType(form));
    // Comes after the parse, so a throw leaves no empty entry.
    kept.emplace(key, parsed);
    return parsed;
}
