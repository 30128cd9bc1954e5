#pragma once
// projectile.attachmentTargets: attachments separated by '|', each
// type[&destroyTime[&effectName[&minCount[&maxCount]]]]. Parsed lists are cached by the text itself
// (two texts never share an entry), for as long as the battle keeps the cache.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "config/records/battle/cell_text.h"
#include "config/records/battle/skill_enums.h"

namespace BattleCells {

struct ProjectileAttachment {
    enProjectileAttachment type = enProjectileAttachment::None;
    std::int32_t destroyTime = 0;  // whole seconds
    std::string effectName;
    std::int32_t minCount = 0;
    std::int32_t maxCount = 0;
};
using ProjectileAttachments = std::vector<ProjectileAttachment>;

// An attachment with a malformed number is reported and left out.
ProjectileAttachments ParseAttachmentTargets(std::string_view text, const CellSource& source);

class AttachmentTargetsCache {
public:
    // The same list for the same text until Clear; an empty text gives the shared empty list.
    const ProjectileAttachments& Get(std::string_view text, const CellSource& source);
    void Clear() { m_lists.clear(); }
    std::size_t Size() const { return m_lists.size(); }

private:
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::unique_ptr<const ProjectileAttachments>, TextHash, std::equal_to<>>
        m_lists;
};

}  // namespace BattleCells
