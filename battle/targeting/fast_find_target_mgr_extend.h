#pragma once
// The parse caches of forms, target filters and centres: one parsed value per record object and
// per text for the life of the process, so that a cast or a buff never parses. Texts are kept by
// their full text and records by their row identity, so two sources never share an entry; every
// default text and the missing record share the one default entry of their type. A parse that
// throws stores nothing. Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "battle/targeting/form_type.h"
#include "battle/targeting/target_filters.h"

class TDSkillCenter;
class TDSkillFindTagetRange;
class TDSkillForm;

class FastFindTargetMgrExtend {
public:
    FastFindTargetMgrExtend() = delete;

    static FormType ParseFormType(const TDSkillForm* record);
    static FormType ParseFormType(std::string_view text);
    static FindTargetRangeType ParseFindTargetRangeType(const TDSkillFindTagetRange* record);
    static FindTargetRangeType ParseFindTargetRangeType(std::string_view text);
    static CenterPointType ParseCenterPointType(const TDSkillCenter* record);
    static CenterPointType ParseCenterPointType(std::string_view text);

    // Forgets every parsed value (tests).
    static void ClearCaches();

    template <class V>
    struct Cache {
        struct TextHash {
            using is_transparent = void;
            std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
        };
        std::optional<V> defaults;
        std::unordered_map<std::string, V, TextHash, std::equal_to<>> texts;
        std::unordered_map<std::uint64_t, V> records;
    };
    static Cache<FormType> mFormTypeCacheMaping;
    static Cache<FindTargetRangeType> mFindTargetRangeTypeCacheMaping;
    static Cache<CenterPointType> mCenterPointTypeCacheMaping;
};
