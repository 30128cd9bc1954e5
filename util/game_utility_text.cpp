// Text helpers of GameUtility.
#include "foundation/patch/patch_hook.h"
#include "util/base64.h"
#include "util/game_utility.h"
#include "util/unicode_text.h"

std::string GameUtility::GetStarText(std::int32_t starLv) {
    RW_PATCH_STATIC(GameUtility, GetStarText, starLv);
    // A level of 3 gives "111". The test comes before the cast, since a negative number would turn
    // into a huge length.
    return starLv > 0 ? std::string(static_cast<std::size_t>(starLv), '1') : std::string();
}

std::string GameUtility::getShortName(std::string_view name, std::string_view delete_) {
    RW_PATCH_STATIC(GameUtility, getShortName, name, delete_);
    // An empty pattern is found at start without moving it on, so the loop below would not end.
    if (delete_.empty()) return std::string(name);
    // One pass from the left: what the removals join up is not removed again.
    std::string out;
    out.reserve(name.size());
    std::size_t start = 0;
    // With "aabbc" and "ab", the hit at 1 appends "a" and moves start to 3; the tail "bc" follows,
    // giving "abc".
    for (std::size_t hit; (hit = name.find(delete_, start)) != std::string_view::npos;
         start = hit + delete_.size())
        out.append(name.substr(start, hit - start));
    out.append(name.substr(start));
    return out;
}

std::string GameUtility::DelString(std::string_view date, std::int32_t delCount) {
    RW_PATCH_STATIC(GameUtility, DelString, date, delCount);
    if (date.empty()) return {};
    // A negative count deletes nothing.
    if (delCount <= 0) return std::string(date);
    // The count is in UTF-16 units, not bytes: "ab天" has length 3, so a count of 1 leaves "ab"
    // although the last character takes three bytes.
    const std::size_t length = UnicodeText::Utf16Length(date);
    const auto count = static_cast<std::size_t>(delCount);
    // Both numbers are unsigned; without this test the subtraction would wrap round to a huge
    // prefix length.
    if (length < count) return {};
    return std::string(UnicodeText::Utf16Prefix(date, length - count));
}

std::vector<std::string> GameUtility::SplitWithString(std::string_view sourceString,
                                                      std::string_view splitString) {
    RW_PATCH_STATIC(GameUtility, SplitWithString, sourceString, splitString);
    std::vector<std::string> pieces;
    // Searching for an empty separator would loop without end, so the whole text becomes one
    // piece.
    if (splitString.empty()) {
        pieces.emplace_back(sourceString);
        return pieces;
    }
    std::size_t start = 0;
    for (std::size_t hit; (hit = sourceString.find(splitString, start)) != std::string_view::npos;
         start = hit + splitString.size())
        pieces.emplace_back(sourceString.substr(start, hit - start));
    // This runs even when no separator is left, so there is at least one piece: "a,,b" split at
    // "," gives "a", "" and "b", and an empty source gives one empty piece.
    pieces.emplace_back(sourceString.substr(start));
    return pieces;
}

std::string GameUtility::GetFilenameFromUrl(std::string_view url) {
    RW_PATCH_STATIC(GameUtility, GetFilenameFromUrl, url);
    // A url ending in a slash gives an empty name, and a query without a slash stays in the name.
    const std::size_t slash = url.rfind('/');
    return std::string(slash == std::string_view::npos ? url : url.substr(slash + 1));
}

std::string GameUtility::GetSuperLinkText_Full(std::string_view usePanel, std::string_view url,
                                               std::string_view showTatial, std::string_view normalColor,
                                               std::string_view clickColor) {
    RW_PATCH_STATIC(GameUtility, GetSuperLinkText_Full, usePanel, url, showTatial, normalColor, clickColor);
    std::string link = "[0x01";
    link.append(normalColor).append(clickColor);
    link.append("#").append(usePanel).append("_").append(url);
    link.append("=").append(showTatial).append("]");
    return link;
}

std::string GameUtility::GetSuperLinkText(std::string_view usePanel, std::string_view url,
                                          std::string_view showTatial) {
    RW_PATCH_STATIC(GameUtility, GetSuperLinkText, usePanel, url, showTatial);
    // With both colours empty, panel "Shop", url "12" and text "Go" give "[0x01#Shop_12=Go]".
    return GetSuperLinkText_Full(usePanel, url, showTatial, {}, {});
}

std::string GameUtility::Base64Encode(std::string_view input) {
    RW_PATCH_STATIC(GameUtility, Base64Encode, input);
    return Base64::Encode(input);
}

std::string GameUtility::Base64Decode(std::string_view input) {
    RW_PATCH_STATIC(GameUtility, Base64Decode, input);
    const std::vector<std::uint8_t> bytes = Base64::Decode(input);
    // Decoded bytes need not be text, so they pass through ToValidUtf8, and binary data may not
    // come back byte for byte.
    return UnicodeText::ToValidUtf8(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}
