#pragma once
// Numbers drawn from pictures. DynamicAtlasText shows a whole number as a row of digit images of
// a sprite atlas (fight power, hit points), shortened with a ten-thousands or hundred-millions
// unit picture and up to two decimals. Dynamic3DFontText shows digits, "x" and "-" as a row of 3D
// quads, each selecting one cell of a font texture through Font3DUV_ST. Both reuse their
// children: copies of a template child are made when more are needed and hidden when not.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/math/vector2_int.h"
#include "platform/math/vector4.h"
#include "platform/render/sprite_atlas.h"
#include "platform/ui/graphic.h"

class GameAtlasLoader;
class ScriptBinder;

class DynamicAtlasText : public engine::MonoBehaviour {
public:
    DynamicAtlasText() = default;
    DynamicAtlasText(const DynamicAtlasText& other);

    static void BindScript(ScriptBinder& b);

    void Awake() override;
    void Init(std::shared_ptr<engine::SpriteAtlas> _atlas);
    // A negative value hides every digit.
    void SetText(std::int64_t value, std::uint8_t _unitType, bool isforce);

    // The sprite positions of the value shown last by any atlas number.
    static const std::vector<int>& ValList() { return valList(); }
    static const std::map<std::string, std::vector<std::string>>& DynamicKeyDics();
    static constexpr int DecimalVal = 11;

    engine::Ref<engine::Image> original;  // set on the template
    std::string key;                      // set on the template
    std::vector<engine::Ref<engine::Image>> images;
    std::shared_ptr<engine::SpriteAtlas> atlas;  // set on the template or by Init
    std::string AtlasName;                       // set on the template
    engine::Ref<engine::Image> Company;          // set on the template
    std::int64_t _text = 0;
    std::int64_t integerText = 0;
    std::int64_t decimalText = 0;
    std::uint8_t unitType = 1;
    int decimalIdx = -1;
    int fontWidth = 10;
    int issuffix = 0;

private:
    static std::vector<int>& valList();
    void Draw();
    engine::Image* ImageAt(std::size_t i);

    std::weak_ptr<GameAtlasLoader> atlasLoader;
    const std::vector<std::string>* DynamicKeys = nullptr;
};

class Font3DUV_ST : public engine::MonoBehaviour {
public:
    Font3DUV_ST() = default;
    Font3DUV_ST(const Font3DUV_ST& other)
        : engine::MonoBehaviour(other),
          Tiling(other.Tiling),
          Index(other.Index),
          TilingOffset(other.TilingOffset) {}

    static void BindScript(ScriptBinder& b);

    void Awake() override;
    void SetBlackIndex(int idx);

    engine::Vector2Int Tiling{1, 1};  // columns and rows of the font texture
    int Index = 1;                    // the cell, from 1
    engine::Vector4 TilingOffset{1.0f, 1.0f, 0.0f, 0.0f};

private:
    void Apply();
};

class Dynamic3DFontText : public engine::MonoBehaviour {
public:
    Dynamic3DFontText() = default;
    Dynamic3DFontText(const Dynamic3DFontText& other)
        : engine::MonoBehaviour(other),
          original(other.original),
          interval(other.interval),
          _text(other._text) {}

    static void BindScript(ScriptBinder& b);

    void Awake() override;
    // Characters outside the font's table are left out.
    void SetText(const std::string& text);

    static const std::map<char, int>& DynamicKeys();

    engine::Ref<Font3DUV_ST> original;  // set on the template
    std::vector<engine::Ref<Font3DUV_ST>> images;
    float interval = 0.6f;
    std::string _text;

private:
    void Draw();
};
