/*
 * Turns the text form of a hero's skins into a list of entries and answers which entry is worn.
 * Parse cuts the text into items and pieces, converts the pieces through SkinNumber and marks the
 * entry whose id equals the given one. Any malformed item throws, so a caller gets a complete
 * collection or none. GetWear searches that list and ends at the shared Value0 collection, so it
 * has an entry to return even for an empty list.
 */
#include "config/data_manager_links.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "foundation/base/text_parse.h"
#include "foundation/patch/patch_hook.h"
#include "util/splite_extend.h"

namespace {

// The whole item is passed along just for the error text, so that a bad piece can be found in its
// context.
std::int32_t SkinNumber(std::string_view piece, std::string_view item) {
    if (const std::optional<std::int32_t> value = Rw::Tool::TryParseInt32(piece)) return *value;
    throw std::invalid_argument("hero skin item \"" + std::string(item) + "\": \"" + std::string(piece) +
                                "\" is not an int32");
}

}  // namespace

HeroSkin::HeroSkin(std::int32_t skinId_, std::int32_t skinLev_, bool isWear_)
    : skinId(skinId_), skinLev(skinLev_), isWear(isWear_) {
    RW_PATCH_CTOR(HeroSkin, skinId_, skinLev_, isWear_);
}

HeroSkinCollection::HeroSkinCollection(std::int32_t heroId_) : heroId(heroId_) {
    RW_PATCH_CTOR(HeroSkinCollection, heroId_);
}

HeroSkinCollection HeroSkinCollection::Parse(std::int32_t heroId, std::int32_t heroSkin,
                                             std::string_view heroSkinIds) {
    RW_PATCH_STATIC(HeroSkinCollection, Parse, heroId, heroSkin, heroSkinIds);
    HeroSkinCollection collection(heroId);
    SpliteExtend::VisitParts(heroSkinIds, '&', [&](std::string_view item) {
        const auto pieces = SpliteExtend::SpliteVerticalLine(item);
        // Pieces past the second are ignored: "3|4|9" reads as skin 3 at level 4.
        if (pieces.size() < 2)
            throw std::invalid_argument("hero skin item \"" + std::string(item) +
                                        "\" has fewer than two pieces");
        const std::int32_t skinId = SkinNumber(pieces[0], item);
        const std::int32_t skinLev = SkinNumber(pieces[1], item);
        // With heroSkin 3, "1|2&3|4" gives skin 1 level 2 not worn and skin 3 level 4 worn. If no
        // id matches, no entry is worn and GetWear moves on to its fallbacks.
        collection.skinList.emplace_back(skinId, skinLev, skinId == heroSkin);
    });
    return collection;
}

// The reference points into skinList or into the static default, so changing skinList can
// invalidate it.
const HeroSkin& HeroSkinCollection::GetWear() const {
    RW_PATCH(HeroSkinCollection, GetWear);
    for (const HeroSkin& s : skinList)
        if (s.isWear) return s;
    for (const HeroSkin& s : skinList)
        if (s.skinId == 0) return s;
    return Value0().skinList.front();
}

const HeroSkinCollection& HeroSkinCollection::Value0() {
    RW_PATCH_STATIC(HeroSkinCollection, Value0);
    // Built on the first call and kept until the program ends, which lets GetWear return a
    // reference into it.
    static const HeroSkinCollection value = [] {
        HeroSkinCollection c(0);
        c.skinList.emplace_back(0, 1, true);
        return c;
    }();
    return value;
}

const HeroSkinCollection& HeroSkinCollection::Value1() {
    RW_PATCH_STATIC(HeroSkinCollection, Value1);
    static const HeroSkinCollection value = [] {
        HeroSkinCollection c(0);
        c.skinList.emplace_back(1, 1, true);
        return c;
    }();
    return value;
}
