#pragma once
// The emoji sheet of the chat labels: a data asset naming the sheet's texture and material, the
// size of one emoji, the sheet's column count and its emojis (name, position, frame count). Only
// the emoji list is read by the labels; the rest serves the text's material.
//
// Stored as JSON (docs/libraries/ui.md, "Emoji sheets"):
//   {"spriteSheet": "Assets/Art/Emoji/emoji.png", "material": "Assets/Art/Emoji/emoji.mat",
//    "emojiSize": 32, "column": 8,
//    "spriteInfoList": [{"name": "smile", "index": 0, "frameCount": 1}, ...]}

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class ScriptBinder;

class SpriteInfo {
public:
    SpriteInfo() = default;
    SpriteInfo(std::string _name, int _index, int _frameCount);

    std::string name;
    int index = 0;
    int frameCount = 0;
};

class EmojiAsset {
public:
    EmojiAsset() = default;

    // The asset in `json`; null (the fault logged with where it is) when the text is not such an
    // asset: not JSON, a field of the wrong type, an emoji without a name.
    static std::shared_ptr<EmojiAsset> FromJson(std::string_view json);

    std::string spriteSheet;
    std::string material;
    float emojiSize = 0.0f;
    int column = 0;
    std::vector<SpriteInfo> spriteInfoList;
};
