/*
 * Turns a projectile's attachment text into a list of records, parsing each distinct text once and
 * answering later calls from a static map.
 */
#include "assets/projectile_attachment.h"

#include <functional>
#include <memory>
#include <unordered_map>

#include "config/records/battle/projectile_attachments.h"

namespace {

struct TextHash {
    using is_transparent = void;
    // Hashes a stored string and a string_view alike, so a lookup by view builds no temporary
    // string.
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
};

}  // namespace

const std::vector<ProjectileAttachment>& ProjectileAttachment::Resolver(std::string_view text) {
    static const std::vector<ProjectileAttachment> empty;
    static std::unordered_map<std::string, std::unique_ptr<const std::vector<ProjectileAttachment>>, TextHash,
                              std::equal_to<>>
        cache;
    if (text.empty()) return empty;
    // Entries are not removed or changed after insertion, so returned references stay valid. A
    // text whose entries were all rejected is cached as an empty list and is not parsed again.
    if (auto it = cache.find(text); it != cache.end()) return *it->second;
    auto list = std::make_unique<std::vector<ProjectileAttachment>>();
    for (const auto& cell : BattleCells::ParseAttachmentTargets(
             text, BattleCells::CellSource{"projectile", 0, "attachmentTargets"}))
        list->push_back(
            {cell.type, static_cast<float>(cell.destroyTime), cell.effectName, cell.minCount, cell.maxCount});
    return *cache.emplace(std::string(text), std::move(list)).first->second;
}
