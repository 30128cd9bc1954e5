#pragma once
// Sticker suggestion for short chat texts: the configured phrase that best matches the typed text
// by longest common subsequence (in UTF-16 code units, case-sensitive), and a random pick of that
// phrase's sticker ids. The phrases are copied once from DataManager's chat-sticker rows, which
// stay as loaded for every other reader.

#include <tsl/ordered_map.h>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/mono/singleton_cs.h"

class ScriptBinder;

class LongestCommonSubsequence {
public:
    // 0 when either text is empty.
    int length(std::u16string_view s1, std::u16string_view s2) const;
    int length(std::string_view s1, std::string_view s2) const;
};

class ImageMatching : public SingletonCS<ImageMatching> {
public:
    using Conf = tsl::ordered_map<std::string, std::vector<std::string>>;

    // A text is looked up when its length is above LimitFindLength and at most MaxFindLenth.
    static inline std::int32_t LimitFindLength = 1;
    static inline std::int32_t MaxFindLenth = 7;

    static void BindScript(ScriptBinder& b);

    // At most `count` sticker ids for the text; empty when it is too short or too long or no
    // phrase shares two characters with it.
    static std::vector<std::string> GetImgIds(const std::string& text, int count);
    // Up to `count` ids of target: all of them in order when count covers them, else distinct
    // ones drawn at random (engine::Random) in the order drawn.
    static std::vector<std::string> RandeImgIds(const std::vector<std::string>& target, int count);
    // A random index in [0, count) not in getIndex; -1 (logged) when there is none.
    static int GetRaneIndex(const std::vector<int>& getIndex, int count);

    // The phrases, built on the first lookup once the sticker table is bound; null before.
    static const Conf* conf();
    // Forgets the phrases (tests).
    static void ResetConf();

private:
    static bool BuildConf();
};
