/*
 * Draws numbers from pictures in two ways. DynamicAtlasText splits an integer into digits and
 * shows each one as an atlas sprite, while Dynamic3DFontText maps characters to cells of a texture
 * grid and has Font3DUV_ST select the cell on each renderer. Both text classes fill a list of
 * copies of original on demand, hide the surplus copies and centre the row on their own transform.
 * In DynamicAtlasText, Awake must have found the key set before SetText has any effect, and
 * SetText hands its digits to Draw through a list shared by all instances.
 */
#include "ui/controls/text/number_fonts.h"

#include "assets/ui_atlas_mgr.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/material_property_block.h"
#include "platform/render/renderer.h"
#include "platform/render/shader.h"
#include "platform/ui/rect_transform.h"
#include "util/p.h"

namespace {

// The order is a contract with Draw: a digit is its own index, and after "_10" at 10 come "_dian"
// at 11, "_wan" at 12 and "_yi" at 13.
std::vector<std::string> NumberFontSet(const std::string& prefix) {
    std::vector<std::string> names;
    for (int i = 0; i <= 10; ++i)
        names.push_back(prefix + "_" + std::to_string(i));
    names.push_back(prefix + "_dian");
    names.push_back(prefix + "_wan");
    names.push_back(prefix + "_yi");
    return names;
}

// Accepts null and calls SetActive only on a real change.
void NumberFontSetActive(engine::Component* c, bool active) {
    if (c && c->GetGameObject()->ActiveSelf() != active) c->GetGameObject()->SetActive(active);
}

}  // namespace

// Leaves out images, DynamicKeys and atlasLoader, which Awake sets up. Copied images would have
// two labels moving the same objects.
DynamicAtlasText::DynamicAtlasText(const DynamicAtlasText& other)
    : engine::MonoBehaviour(other),
      original(other.original),
      key(other.key),
      atlas(other.atlas),
      AtlasName(other.AtlasName),
      Company(other.Company),
      _text(other._text),
      unitType(other.unitType),
      fontWidth(other.fontWidth) {}

// One scratch list for all labels. Its contents belong to a label only from the filling in SetText
// to the Draw call at its end, so Draw must not be called at any other time.
std::vector<int>& DynamicAtlasText::valList() {
    static std::vector<int> list;
    return list;
}

// Built once and never changed, so the pointers into it that DynamicKeys holds stay valid.
const std::map<std::string, std::vector<std::string>>& DynamicAtlasText::DynamicKeyDics() {
    static const std::map<std::string, std::vector<std::string>> sets = {
        {"battle_fontnum", NumberFontSet("battle_fontnum")},
        {"fight_fontnum", NumberFontSet("fight_fontnum")},
    };
    return sets;
}

void DynamicAtlasText::Awake() {
    RW_PATCH(DynamicAtlasText, Awake);
    if (atlas && !AtlasName.empty()) {
        // The atlas has to be registered before the lookup below can find its loader.
        UIAtlasMgr::SetAtlas(AtlasName, atlas.get());
        const auto& registry = UIAtlasMgr::AtlasComs();
        if (const auto it = registry.find(AtlasName); it != registry.end()) atlasLoader = it->second;
    }
    const auto& sets = DynamicKeyDics();
    if (const auto it = sets.find(key); it != sets.end()) {
        DynamicKeys = &it->second;
        images.clear();
        // Forced, because the value passed is the stored one and would otherwise count as
        // unchanged.
        SetText(_text, unitType, true);
    }
}

// Only stores the atlas. Awake is what registers it, so this has to come first.
void DynamicAtlasText::Init(std::shared_ptr<engine::SpriteAtlas> _atlas) {
    RW_PATCH(DynamicAtlasText, Init, _atlas);
    atlas = std::move(_atlas);
}

void DynamicAtlasText::SetText(std::int64_t value, std::uint8_t _unitType, bool isforce) {
    RW_PATCH(DynamicAtlasText, SetText, value, _unitType, isforce);
    // Without a key set the value isn't stored either.
    if (!DynamicKeys) return;
    if (value == _text && !isforce) return;
    std::vector<int>& digits = valList();
    digits.clear();
    _text = value;
    unitType = _unitType;
    if (value >= 0) {
        issuffix = 0;
        decimalText = 0;
        if (_unitType == 0) {
            integerText = value;
        } else if (value > 99999999) {
            // Keeps two decimals, cut off rather than rounded: 1234567890 gives 12 and 34, shown
            // as 12.34 with suffix 1.
            integerText = value / 100000000;
            decimalText = (value % 100000000) / 1000000;
            issuffix = 1;
        } else if (value > 9999) {
            // The remainder is dropped here: 123456 shows as 12 with suffix 2.
            integerText = value / 10000;
            issuffix = 2;
        } else {
            integerText = value;
        }
        const std::string whole = std::to_string(integerText);
        for (char c : whole)
            digits.push_back(c - '0');
        if (decimalText > 0) {
            digits.push_back(DecimalVal);
            // A single-digit remainder needs its leading zero: 105000000 gives 1 and 5, which must
            // read 1.05.
            if (decimalText < 10) {
                digits.push_back(0);
                digits.push_back(static_cast<int>(decimalText));
            } else {
                digits.push_back(static_cast<int>(decimalText / 10));
                // A trailing zero is left out, so 150000000 reads 1.5.
                if (decimalText % 10 > 0) digits.push_back(static_cast<int>(decimalText % 10));
            }
        }
    }
    Draw();
}

engine::Image* DynamicAtlasText::ImageAt(std::size_t i) {
    // Fills a slot again when its image no longer exists.
    if (!images[i]) images[i] = engine::Object::Instantiate(original.Get(), GetTransform());
    return images[i].Get();
}

void DynamicAtlasText::Draw() {
    const std::shared_ptr<GameAtlasLoader> loader = atlasLoader.lock();
    // Without a template or a live loader the images stay as they were.
    if (!original || !loader) return;
    const std::vector<int>& digits = valList();
    const std::size_t n = digits.size();
    while (images.size() < n)
        images.emplace_back(engine::Object::Instantiate(original.Get(), GetTransform()));
    // Copies beyond the current length are hidden, not destroyed, and serve again for a longer
    // number.
    for (std::size_t i = n; i < images.size(); ++i)
        NumberFontSetActive(images[i].Get(), false);
    // Half the width of the row. Three entries of width 20 give 30, so they stand at -30, -10 and
    // 10.
    const int a = static_cast<int>(n) * fontWidth / 2;
    // Running shift to the left that closes the gap around the point: 4 for the point itself, 6
    // for what follows, the unit included.
    int b = 0;
    for (std::size_t i = 0; i < n; ++i) {
        engine::Image* image = ImageAt(i);
        NumberFontSetActive(image, true);
        const int entry = digits[i];
        const bool point = entry == DecimalVal;
        engine::Sprite* sprite = loader->GetSprite((*DynamicKeys)[static_cast<std::size_t>(entry)]);
        if (image->Sprite().get() != sprite) {
            image->SetSprite(sprite ? sprite->shared_from_this() : nullptr);
            // decimalIdx remembers which slot was last sized for the point. The native size is
            // applied only when a slot turns from digit to point or back, not on each change of
            // digit.
            if (point && decimalIdx != static_cast<int>(i)) {
                decimalIdx = static_cast<int>(i);
                image->SetNativeSize();
            } else if (!point && static_cast<int>(i) == decimalIdx) {
                decimalIdx = -1;
                image->SetNativeSize();
            }
        }
        if (point) b = 4;
        engine::RectTransform::GetOrAdd(image->GetGameObject())
            ->SetAnchoredPosition(
                engine::Vector2{static_cast<float>(static_cast<int>(i) * fontWidth - a - b), 0.0f});
        if (point) b += 2;
    }
    if (engine::Image* unit = Company.Get()) {
        if (issuffix >= 1) {
            engine::Sprite* sprite = loader->GetSprite((*DynamicKeys)[issuffix == 1 ? 13 : 12]);
            unit->SetSprite(sprite ? sprite->shared_from_this() : nullptr);
            // The unit stands 2 beyond the right end of the row, moved left by the same shift as
            // the last digit.
            engine::RectTransform::GetOrAdd(unit->GetGameObject())
                ->SetAnchoredPosition(engine::Vector2{static_cast<float>(a + 2 - b), 0.0f});
        }
        NumberFontSetActive(unit, issuffix >= 1);
    }
}

void Font3DUV_ST::Awake() {
    RW_PATCH(Font3DUV_ST, Awake);
    Apply();
}

void Font3DUV_ST::SetBlackIndex(int idx) {
    RW_PATCH(Font3DUV_ST, SetBlackIndex, idx);
    Index = idx;
    Apply();
}

// Index counts cells from 1, along x first. With a 5 by 5 tiling, index 8 gives k = 7, column 2
// and row 1, so the offset is (0.4, 0.2).
void Font3DUV_ST::Apply() {
    const int x = Tiling.x;
    const int y = Tiling.y;
    if (x < 1 || y < 1) {  // a grid without cells selects none
        P::LogError("Font3DUV_ST: Tiling " + std::to_string(x) + "x" + std::to_string(y) + " has no cells");
        return;
    }
    const int k = Index - 1;
    TilingOffset = engine::Vector4{static_cast<float>(x), static_cast<float>(y),
                                   static_cast<float>(k % x) / static_cast<float>(x),
                                   static_cast<float>(k / x) / static_cast<float>(y)};
    engine::Renderer* renderer = GetGameObject()->GetComponent<engine::Renderer>();
    if (!renderer) return;
    static const int mainTexSt = engine::Shader::PropertyToID("_MainTex_ST");
    static engine::MaterialPropertyBlock block;  // shared: one quad at a time on the main thread
    // Reads the renderer's block first, so that setting it again keeps its other properties.
    renderer->GetPropertyBlock(block);
    block.SetVector(mainTexSt, TilingOffset);
    renderer->SetPropertyBlock(block);
}

// The values are Font3DUV_ST indices, counted from 1. Draw recognises the narrow '1' by its cell
// 23, so the two must change together.
const std::map<char, int>& Dynamic3DFontText::DynamicKeys() {
    static const std::map<char, int> cells = {{'0', 22}, {'1', 23}, {'2', 24}, {'3', 25},
                                              {'4', 16}, {'5', 17}, {'6', 18}, {'7', 19},
                                              {'8', 20}, {'9', 11}, {'x', 21}, {'-', 12}};
    return cells;
}

void Dynamic3DFontText::Awake() {
    RW_PATCH(Dynamic3DFontText, Awake);
    images.clear();
    Draw();
}

void Dynamic3DFontText::SetText(const std::string& text) {
    RW_PATCH(Dynamic3DFontText, SetText, text);
    if (text == _text) return;
    _text = text;
    Draw();
}

void Dynamic3DFontText::Draw() {
    if (!original || _text.empty()) return;
    const auto& cells = DynamicKeys();
    std::vector<int> shown;
    // Characters without a cell are skipped and take up no room.
    for (char c : _text)
        if (const auto it = cells.find(c); it != cells.end()) shown.push_back(it->second);
    const std::size_t n = shown.size();
    while (images.size() < n)
        images.emplace_back(engine::Object::Instantiate(original.Get(), GetTransform()));
    for (std::size_t i = n; i < images.size(); ++i)
        NumberFontSetActive(images[i].Get(), false);
    float shift = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        if (!images[i]) images[i] = engine::Object::Instantiate(original.Get(), GetTransform());
        Font3DUV_ST* cell = images[i].Get();
        NumberFontSetActive(cell, true);
        // Skips the renderer update when the cell already shows the right picture.
        if (cell->Index != shown[i]) cell->SetBlackIndex(shown[i]);
        const bool one = shown[i] == 23;
        // A '1' is narrow, so 0.15 of the interval is taken off on either side of it. With
        // interval 1, "12" stands at -0.65 and 0.2, where "22" stands at -0.5 and 0.5.
        if (one) shift -= 0.15f * interval;
        cell->GetTransform()->SetLocalPosition(engine::Vector3{shift + interval * 0.5f +
                                                                   interval * static_cast<float>(i) -
                                                                   interval * static_cast<float>(n) * 0.5f,
                                                               0.0f, 0.0f});
        if (one) shift -= 0.15f * interval;
    }
}
