/*
 * Suggests sticker ids for a typed text. GetImgIds builds the phrase store on first use, takes an
 * exact phrase if there is one, and otherwise scores each phrase by its longest common subsequence
 * with the text. RandeImgIds then draws from the winner's ids with the help of GetRaneIndex. The
 * store is shared static state that lasts until ResetConf.
 */
#include "ui/framework/views/image_matching.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "config/data_manager.h"
#include "config/generated/records/chatImgDate.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/random.h"
#include "platform/base/utf8.h"
#include "script/lua/script_binder.h"
#include "util/p.h"

namespace {

// Both members run in step: keys16[i] belongs to the i-th entry of map, which works because the
// map keeps insertion order. A phrase has to be added to both or to neither.
struct ImageMatchingPhrases {
    ImageMatching::Conf map;
    std::vector<std::u16string> keys16;  // the map's phrases in UTF-16, in map order
};

// The empty optional means not built yet, which differs from a store built from a table without
// rows.
std::optional<ImageMatchingPhrases>& ImageMatchingStore() {
    static std::optional<ImageMatchingPhrases> store;
    return store;
}

std::u16string ImageMatchingUtf16(std::string_view text) {
    std::u16string out;
    for (const char32_t c : engine::DecodeUtf8(text)) {
        if (c < 0x10000) {
            out.push_back(static_cast<char16_t>(c));
        } else {
            // Characters above 0xFFFF become a surrogate pair: 0x1F600 gives v = 0xF600, then
            // 0xD83D and 0xDE00. Such a character therefore counts as two units in the length
            // limits and in the scores.
            const char32_t v = c - 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
        }
    }
    return out;
}

}  // namespace

// Each cell extends the diagonal on equal units and otherwise takes the better neighbour; "abcd"
// against "acd" gives 3.
int LongestCommonSubsequence::length(std::u16string_view s1, std::u16string_view s2) const {
    RW_PATCH_OVERLOAD(LongestCommonSubsequence, length, 0, s1, s2);
    if (s1.empty() || s2.empty()) return 0;
    // Two rows of the (|s1| + 1) x (|s2| + 1) table are enough for its last cell.
    std::vector<int> prev(s2.size() + 1, 0);
    std::vector<int> cur(s2.size() + 1, 0);
    for (std::size_t i = 1; i <= s1.size(); ++i) {
        for (std::size_t j = 1; j <= s2.size(); ++j)
            cur[j] = s1[i - 1] == s2[j - 1] ? prev[j - 1] + 1 : std::max(cur[j - 1], prev[j]);
        // After the swap the finished row is in prev, hence the return from there. The old values
        // left in cur do no harm, as each cell is written before it is read and cell 0 stays 0.
        std::swap(prev, cur);
    }
    return prev[s2.size()];
}

int LongestCommonSubsequence::length(std::string_view s1, std::string_view s2) const {
    RW_PATCH_OVERLOAD(LongestCommonSubsequence, length, 1, s1, s2);
    // The converted strings are temporaries that live until the whole expression ends, so the
    // views stay valid during the call.
    return length(std::u16string_view(ImageMatchingUtf16(s1)), std::u16string_view(ImageMatchingUtf16(s2)));
}

bool ImageMatching::BuildConf() {
    auto& store = ImageMatchingStore();
    if (store) return true;
    // The rows are copied and the list left as loaded: other readers of the table keep it.
    const auto& rows = DataManager::Instance().chatImgs;
    // Nothing is stored while the table is absent, so the next lookup tries again.
    if (!rows) return false;
    ImageMatchingPhrases phrases;
    for (const auto& row : *rows) {
        if (!row) continue;
        auto [it, added] = phrases.map.insert({row->Key, row->Des});
        if (added)
            phrases.keys16.push_back(ImageMatchingUtf16(row->Key));
        else
            it.value() = row->Des;  // a later row replaces the list, the phrase keeps its place
    }
    store = std::move(phrases);
    return true;
}

// The pointer refers into the store and is no longer valid after ResetConf.
const ImageMatching::Conf* ImageMatching::conf() {
    const auto& store = ImageMatchingStore();
    return store ? &store->map : nullptr;
}

void ImageMatching::ResetConf() {
    ImageMatchingStore().reset();
}

std::vector<std::string> ImageMatching::GetImgIds(const std::string& text, int count) {
    RW_PATCH_STATIC(ImageMatching, GetImgIds, text, count);
    if (!BuildConf()) return {};
    const ImageMatchingPhrases& phrases = *ImageMatchingStore();
    const std::u16string typed = ImageMatchingUtf16(text);
    const auto length = static_cast<std::int64_t>(typed.size());
    // Measured in UTF-16 units, not bytes; with the limits at 1 and 7, texts of 2 to 7 units go
    // on.
    if (length <= LimitFindLength || length > MaxFindLenth) return {};
    if (const auto exact = phrases.map.find(text); exact != phrases.map.end())
        return RandeImgIds(exact->second, count);
    const LongestCommonSubsequence lcs;
    // The map's size is no valid index and so stands for no phrase chosen yet.
    std::size_t best = phrases.map.size();
    int bestL = 0;
    float bestF = 0.0f;
    std::size_t index = 0;
    for (const std::u16string& key : phrases.keys16) {
        const int l = lcs.length(typed, key);
        const float lf = static_cast<float>(l);
        // Multiplies the shares of both texts that are covered. For typed "abcd", the phrase "abc"
        // scores 3/4 * 3/3 = 0.75 and "abcxyz" 3/4 * 3/6 = 0.375, so the tighter phrase wins at
        // the same common length of 3.
        const float f = (lf / static_cast<float>(typed.size())) * (lf / static_cast<float>(key.size()));
        // The common length decides first and the score only breaks ties; if both are equal, the
        // earlier phrase stays.
        if (best == phrases.map.size() || l > bestL || (l == bestL && f > bestF)) {
            best = index;
            bestL = l;
            bestF = f;
        }
        ++index;
    }
    if (best == phrases.map.size() || bestL < 2) return {};
    return RandeImgIds((phrases.map.begin() + static_cast<std::ptrdiff_t>(best))->second, count);
}

std::vector<std::string> ImageMatching::RandeImgIds(const std::vector<std::string>& target, int count) {
    RW_PATCH_STATIC(ImageMatching, RandeImgIds, target, count);
    if (count <= 0) return {};
    // No draw is needed here, and past this line count is below the number of ids, so a free index
    // remains for each round.
    if (static_cast<std::size_t>(count) >= target.size()) return target;
    std::vector<int> drawn;
    std::vector<std::string> picked;
    for (int i = 0; i < count; ++i) {
        const int at = GetRaneIndex(drawn, static_cast<int>(target.size()));
        if (at < 0) break;
        drawn.push_back(at);
        picked.push_back(target[static_cast<std::size_t>(at)]);
    }
    return picked;
}

// Counting over 0 to count - 1 makes repeated or out-of-range entries in getIndex harmless. With
// count 4 and getIndex {0, 2}, 1 and 3 are free, and a draw of 2 is simply repeated. A count of 0
// or less has no free index and gives -1.
int ImageMatching::GetRaneIndex(const std::vector<int>& getIndex, int count) {
    RW_PATCH_STATIC(ImageMatching, GetRaneIndex, getIndex, count);
    // Without a free index the draw would never end.
    int free = 0;
    for (int i = 0; i < count; ++i)
        if (std::find(getIndex.begin(), getIndex.end(), i) == getIndex.end()) ++free;
    if (free == 0) {
        P::LogError("ImageMatching.GetRaneIndex: no index of " + std::to_string(count) + " is left to draw");
        return -1;
    }
    for (;;) {
        const int at = engine::UiRandom::Range(0, count);
        if (std::find(getIndex.begin(), getIndex.end(), at) == getIndex.end()) return at;
    }
}

void ImageMatching::BindScript(ScriptBinder& b) {
    b.Class<ImageMatching>()
        .Static("GetImgIds", &ImageMatching::GetImgIds)
        .Static("RandeImgIds", &ImageMatching::RandeImgIds)
        .Static("GetRaneIndex", &ImageMatching::GetRaneIndex)
        .StaticField("LimitFindLength", &ImageMatching::LimitFindLength)
        .StaticField("MaxFindLenth", &ImageMatching::MaxFindLenth);
    // The method is overloaded, so the lambda selects the UTF-8 version for the scripts' strings.
    b.Class<LongestCommonSubsequence>().Constructor<>().Method(
        "length", [](LongestCommonSubsequence& l, const std::string& s1, const std::string& s2) {
            return l.length(std::string_view(s1), std::string_view(s2));
        });
}
