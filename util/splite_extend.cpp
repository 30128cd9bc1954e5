/*
 * Splits text at a one-character separator and joins integer arrays, nested up to three deep, back
 * into text. Each named splitter hands its own separator to OnSplite, while the ToString overloads
 * share AppendJoined, which goes one level deeper per separator. Clear does nothing beyond its
 * patch point.
 */
#include "util/splite_extend.h"

#include <charconv>

#include "foundation/patch/patch_hook.h"

namespace {

void AppendNumber(std::string& out, int32_t number) {
    // The longest int32, "-2147483648", takes 11 characters, so to_chars cannot run out of room
    // and its error code is not checked. It writes no terminator; result.ptr marks the end.
    char digits[12];
    const auto result = std::to_chars(digits, digits + sizeof digits, number);
    out.append(digits, result.ptr);
}

// The items joined with `sp`; an item that is itself an array is joined with the next separator.
template <class Items, class... Inner>
void AppendJoined(std::string& out, const Items& arr, char sp, Inner... inner) {
    // The separator goes before each item but the first, so none trails. Empty inner arrays keep
    // their place: {{1}, {}, {3}} with '|' and '_' gives "1||3".
    for (std::size_t i = 0; i < arr.size(); ++i) {
        if (i > 0) out.push_back(sp);
        // Must be decided at compile time: with no separators left the items are numbers,
        // otherwise arrays, and each branch compiles only for its own kind.
        if constexpr (sizeof...(inner) == 0) {
            AppendNumber(out, arr[i]);
        } else {
            AppendJoined(out, arr[i], inner...);
        }
    }
}

}  // namespace

SpliteExtend::Parts SpliteExtend::SpliteVerticalLine(Text _text) {
    RW_PATCH_STATIC(SpliteExtend, SpliteVerticalLine, _text);
    return OnSplite(_text.View(), VerticalLine);
}

SpliteExtend::Parts SpliteExtend::SpliteAt(Text _text) {
    RW_PATCH_STATIC(SpliteExtend, SpliteAt, _text);
    return OnSplite(_text.View(), At);
}

SpliteExtend::Parts SpliteExtend::SpliteAnd(Text _text) {
    RW_PATCH_STATIC(SpliteExtend, SpliteAnd, _text);
    return OnSplite(_text.View(), And);
}

SpliteExtend::Parts SpliteExtend::SpliteDollar(Text _text) {
    RW_PATCH_STATIC(SpliteExtend, SpliteDollar, _text);
    return OnSplite(_text.View(), Dollar);
}

SpliteExtend::Parts SpliteExtend::SpliteHash(Text _text) {
    RW_PATCH_STATIC(SpliteExtend, SpliteHash, _text);
    return OnSplite(_text.View(), Hash);
}

SpliteExtend::Parts SpliteExtend::SpliteSemicolon(Text _text) {
    RW_PATCH_STATIC(SpliteExtend, SpliteSemicolon, _text);
    return OnSplite(_text.View(), Semicolon);
}

SpliteExtend::Parts SpliteExtend::SpliteComma(Text _text) {
    RW_PATCH_STATIC(SpliteExtend, SpliteComma, _text);
    return OnSplite(_text.View(), Comma);
}

SpliteExtend::Parts SpliteExtend::CityBuildAnd(Text _text) {
    RW_PATCH_STATIC(SpliteExtend, CityBuildAnd, _text);
    return OnSplite(_text.View(), And_);
}

SpliteExtend::Parts SpliteExtend::CityBuildLine(Text _text) {
    RW_PATCH_STATIC(SpliteExtend, CityBuildLine, _text);
    return OnSplite(_text.View(), Line_);
}

void SpliteExtend::Clear() {
    RW_PATCH_STATIC(SpliteExtend, Clear);
}

// Has no patch point of its own; the named splitters carry them.
SpliteExtend::Parts SpliteExtend::OnSplite(std::string_view _text, char _symbol) {
    Parts parts;
    VisitParts(_text, _symbol, [&parts](std::string_view part) { parts.push_back(part); });
    return parts;
}

std::string SpliteExtend::ToString(std::span<const int32_t> arr, char sp1) {
    RW_PATCH_STATIC_OVERLOAD(SpliteExtend, ToString, 0, arr, sp1);
    std::string out;
    AppendJoined(out, arr, sp1);
    return out;
}

// sp1 goes between the inner arrays and sp2 between the numbers within one.
std::string SpliteExtend::ToString(std::span<const std::vector<int32_t>> arr, char sp1, char sp2) {
    RW_PATCH_STATIC_OVERLOAD(SpliteExtend, ToString, 1, arr, sp1, sp2);
    std::string out;
    AppendJoined(out, arr, sp1, sp2);
    return out;
}

// Separators run from the outermost level inwards: {{{1, 2}, {3}}, {{4}}} with '|', '&' and '_'
// gives "1_2&3|4".
std::string SpliteExtend::ToString(std::span<const std::vector<std::vector<int32_t>>> arr, char sp1, char sp2,
                                   char sp3) {
    RW_PATCH_STATIC_OVERLOAD(SpliteExtend, ToString, 2, arr, sp1, sp2, sp3);
    std::string out;
    AppendJoined(out, arr, sp1, sp2, sp3);
    return out;
}
