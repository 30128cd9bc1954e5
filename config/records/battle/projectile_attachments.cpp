/*
 * Turns attachment text into a list and keeps each parsed list under its text, so a repeated Get
 * neither parses nor reports again until the cache is cleared. A bad entry costs only itself; the
 * good ones around it are kept in text order.
 */
#include "config/records/battle/projectile_attachments.h"

namespace BattleCells {

ProjectileAttachments ParseAttachmentTargets(std::string_view text, const CellSource& source) {
    ProjectileAttachments out;
    bool malformed = false;
    for (std::string_view entry : Pieces(text, '|')) {
        const std::vector<std::string_view> p = Pieces(entry, '&');
        if (p.empty()) {
            malformed = true;
            continue;
        }
        ProjectileAttachment a;
        std::optional<std::int32_t> type = Int32(p[0]);
        // A missing piece counts as 0, while one that is present but unreadable drops the entry:
        // "2&5" gives destroyTime 5 and both counts 0.
        std::optional<std::int32_t> destroy = p.size() > 1 ? Int32(p[1]) : std::optional<std::int32_t>(0);
        std::optional<std::int32_t> minCount = p.size() > 3 ? Int32(p[3]) : std::optional<std::int32_t>(0);
        std::optional<std::int32_t> maxCount = p.size() > 4 ? Int32(p[4]) : std::optional<std::int32_t>(0);
        if (!type || !destroy || !minCount || !maxCount) {
            malformed = true;
            continue;
        }
        a.type = static_cast<enProjectileAttachment>(*type);
        a.destroyTime = *destroy;
        if (p.size() > 2) a.effectName = p[2];
        a.minCount = *minCount;
        a.maxCount = *maxCount;
        out.push_back(std::move(a));
    }
    // The flag gathers all bad entries into one report for the whole text.
    if (malformed)
        source.Report(
            text,
            "an attachment is not type[&destroyTime[&effectName[&minCount[&maxCount]]]]; it is left out");
    return out;
}

// The reference points into the cache, so a caller must not use it after Clear.
const ProjectileAttachments& AttachmentTargetsCache::Get(std::string_view text, const CellSource& source) {
    static const ProjectileAttachments empty;
    if (text.empty()) return empty;
    auto it = m_lists.find(text);
    if (it == m_lists.end())
        it = m_lists
                 .emplace(std::string(text),
                          std::make_unique<const ProjectileAttachments>(ParseAttachmentTargets(text, source)))
                 .first;
    return *it->second;
}

}  // namespace BattleCells
