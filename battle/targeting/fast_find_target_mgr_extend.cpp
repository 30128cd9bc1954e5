/*
 * Puts a cache in front of the form, filter and centre parsers. Each public parse function hands
 * its type's cache and parser to FromRecord or FromText, which parse on a miss and return a copy
 * of the stored value. Record entries and text entries live in separate maps, but both templates
 * fill the same default slot.
 */
#include "battle/targeting/fast_find_target_mgr_extend.h"

#include "config/generated/records/TDSkillCenter.h"
#include "config/generated/records/TDSkillFindTagetRange.h"
#include "config/generated/records/TDSkillForm.h"
#include "foundation/patch/patch_hook.h"

FastFindTargetMgrExtend::Cache<FormType> FastFindTargetMgrExtend::mFormTypeCacheMaping;
FastFindTargetMgrExtend::Cache<FindTargetRangeType> FastFindTargetMgrExtend::mFindTargetRangeTypeCacheMaping;
FastFindTargetMgrExtend::Cache<CenterPointType> FastFindTargetMgrExtend::mCenterPointTypeCacheMaping;

namespace {

template <class V, class Rec, class ParseFn>
V FromRecord(FastFindTargetMgrExtend::Cache<V>& cache, const Rec* record, ParseFn parse) {
    if (!record) {
        // The parser is called with a null record here, so it has to accept one. Whichever source
        // asks first fills the slot for both, so the null record and the default texts must parse
        // to equal values, or the result would depend on call order.
        if (!cache.defaults) cache.defaults = parse(record);
        return *cache.defaults;
    }
    const std::uint64_t key = record->RowUid();
    if (auto it = cache.records.find(key); it != cache.records.end()) return it->second;
    // The value is parsed as an argument, before emplace touches the map, which is why a throwing
    // parser leaves no entry behind.
    return cache.records.emplace(key, parse(record)).first->second;
}

template <class V, class ParseFn>
V FromText(FastFindTargetMgrExtend::Cache<V>& cache, std::string_view text, bool isDefault, ParseFn parse) {
    // The caller decides what counts as default with its own type's isDefault, so such texts never
    // reach the text map.
    if (isDefault) {
        if (!cache.defaults) cache.defaults = parse(text);
        return *cache.defaults;
    }
    // The transparent hash lets a view be looked up directly, so a hit builds no string. Only a
    // miss copies the text, as the map must own its key beyond the caller's view.
    if (auto it = cache.texts.find(text); it != cache.texts.end()) return it->second;
    V value = parse(text);
    return cache.texts.emplace(std::string(text), std::move(value)).first->second;
}

}  // namespace

FormType FastFindTargetMgrExtend::ParseFormType(const TDSkillForm* record) {
    RW_PATCH_STATIC_OVERLOAD(FastFindTargetMgrExtend, ParseFormType, 0, record);
    return FromRecord(mFormTypeCacheMaping, record, [](const TDSkillForm* r) { return FormType::Parse(r); });
}

FormType FastFindTargetMgrExtend::ParseFormType(std::string_view text) {
    RW_PATCH_STATIC_OVERLOAD(FastFindTargetMgrExtend, ParseFormType, 1, text);
    return FromText(mFormTypeCacheMaping, text, FormType::isDefault(text),
                    [](std::string_view t) { return FormType::Parse(t); });
}

FindTargetRangeType FastFindTargetMgrExtend::ParseFindTargetRangeType(const TDSkillFindTagetRange* record) {
    RW_PATCH_STATIC_OVERLOAD(FastFindTargetMgrExtend, ParseFindTargetRangeType, 0, record);
    return FromRecord(mFindTargetRangeTypeCacheMaping, record,
                      [](const TDSkillFindTagetRange* r) { return FindTargetRangeType::Parse(r); });
}

FindTargetRangeType FastFindTargetMgrExtend::ParseFindTargetRangeType(std::string_view text) {
    RW_PATCH_STATIC_OVERLOAD(FastFindTargetMgrExtend, ParseFindTargetRangeType, 1, text);
    return FromText(mFindTargetRangeTypeCacheMaping, text, FindTargetRangeType::isDefault(text),
                    [](std::string_view t) { return FindTargetRangeType::Parse(t); });
}

CenterPointType FastFindTargetMgrExtend::ParseCenterPointType(const TDSkillCenter* record) {
    RW_PATCH_STATIC_OVERLOAD(FastFindTargetMgrExtend, ParseCenterPointType, 0, record);
    return FromRecord(mCenterPointTypeCacheMaping, record,
                      [](const TDSkillCenter* r) { return CenterPointType::Parse(r); });
}

CenterPointType FastFindTargetMgrExtend::ParseCenterPointType(std::string_view text) {
    RW_PATCH_STATIC_OVERLOAD(FastFindTargetMgrExtend, ParseCenterPointType, 1, text);
    return FromText(mCenterPointTypeCacheMaping, text, CenterPointType::isDefault(text),
                    [](std::string_view t) { return CenterPointType::Parse(t); });
}

void FastFindTargetMgrExtend::ClearCaches() {
    RW_PATCH_STATIC(FastFindTargetMgrExtend, ClearCaches);
    // Assigning an empty cache drops the default slot along with both maps.
    mFormTypeCacheMaping = {};
    mFindTargetRangeTypeCacheMaping = {};
    mCenterPointTypeCacheMaping = {};
}
