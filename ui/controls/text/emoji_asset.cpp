/*
 * Turns the JSON text of an emoji sheet into an EmojiAsset. FromJson reads the top-level fields
 * and then the list entry by entry, passing each value through one typed reader that supplies
 * defaults and throws on a wrong type. FromJson catches those exceptions itself, so a caller gets
 * a whole asset or null.
 */
#include "ui/controls/text/emoji_asset.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "util/p.h"

SpriteInfo::SpriteInfo(std::string _name, int _index, int _frameCount)
    : name(std::move(_name)), index(_index), frameCount(_frameCount) {}

namespace {

// A missing key and an explicit null both give the fallback. The where text goes before the key in
// a message, as in "spriteInfoList[2].index is not a 32-bit integer".
template <class T>
T EmojiAssetField(const nlohmann::json& object, const char* key, T fallback, const std::string& where) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return fallback;
    if constexpr (std::is_same_v<T, std::string>) {
        if (!it->is_string()) throw std::invalid_argument(where + key + " is not a text");
        return it->template get<std::string>();
    } else if constexpr (std::is_same_v<T, int>) {
        // The range is checked before the conversion, which would otherwise turn 3000000000 into
        // another number. 8.0 is refused too, since the parser stores it as floating point.
        if (!it->is_number_integer() || *it > INT32_MAX || *it < INT32_MIN)
            throw std::invalid_argument(where + key + " is not a 32-bit integer");
        return it->template get<int>();
    } else {
        // Integers count as numbers here, so emojiSize may be written as 32 or 32.5.
        if (!it->is_number()) throw std::invalid_argument(where + key + " is not a number");
        return it->template get<T>();
    }
}

}  // namespace

std::shared_ptr<EmojiAsset> EmojiAsset::FromJson(std::string_view json) {
    try {
        const nlohmann::json root = nlohmann::json::parse(json.begin(), json.end());
        if (!root.is_object()) throw std::invalid_argument("the asset is not a JSON object");
        auto asset = std::make_shared<EmojiAsset>();
        asset->spriteSheet = EmojiAssetField<std::string>(root, "spriteSheet", {}, "");
        asset->material = EmojiAssetField<std::string>(root, "material", {}, "");
        asset->emojiSize = EmojiAssetField<float>(root, "emojiSize", 0.0f, "");
        asset->column = EmojiAssetField<int>(root, "column", 0, "");
        const auto list = root.find("spriteInfoList");
        // A missing or null list is no fault: the text {} gives an asset with default values and
        // no emojis.
        if (list != root.end() && !list->is_null()) {
            if (!list->is_array()) throw std::invalid_argument("spriteInfoList is not a list");
            for (std::size_t i = 0; i < list->size(); ++i) {
                const nlohmann::json& entry = (*list)[i];
                const std::string where = "spriteInfoList[" + std::to_string(i) + "].";
                if (!entry.is_object()) throw std::invalid_argument(where + " is not an object");
                std::string name = EmojiAssetField<std::string>(entry, "name", {}, where);
                // An absent, a null and an empty name all arrive here as empty text, and one such
                // entry refuses the whole asset.
                if (name.empty()) throw std::invalid_argument(where + "name is missing");
                // Entries keep the order of the file, and names are not compared, so two entries
                // with the same name both stay.
                asset->spriteInfoList.emplace_back(std::move(name),
                                                   EmojiAssetField<int>(entry, "index", 0, where),
                                                   EmojiAssetField<int>(entry, "frameCount", 0, where));
            }
        }
        return asset;
    } catch (const std::exception& e) {
        // The parser's own exceptions end here as well, so malformed or empty text is logged and
        // gives null.
        P::LogError(std::string("emoji asset: ") + e.what());
        return nullptr;
    }
}
