#pragma once
// Effects on text labels. TextSpacing moves the glyph quads apart (letter and line spacing) after
// layout. OutlineEx draws the outline in its shader: it grows every glyph quad by the outline
// width, extends its texture coordinates to match and hands the glyph's own texture rectangle,
// the outline colour and the width to the shader in spare vertex channels. TextEx is a label
// with a grey mode (disabled controls) that greys its colour and its OutlineEx's, and back.

#include <vector>

#include "platform/core/ref.h"
#include "platform/math/color.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"

class ScriptBinder;

class TextSpacing : public engine::BaseMeshEffect {
public:
    TextSpacing() = default;
    TextSpacing(const TextSpacing& other)
        : engine::BaseMeshEffect(other), spacing_x(other.spacing_x), spacing_y(other.spacing_y) {}

    static void BindScript(ScriptBinder& b);

    void ModifyMesh(engine::VertexHelper& vh) override;

    float spacing_x = 0.0f;
    float spacing_y = 0.0f;

private:
    std::vector<engine::UIVertex> m_vertexList;
};

class OutlineEx : public engine::BaseMeshEffect {
public:
    static constexpr const char* kShaderName = "Custom/UI/OutlineEx";

    OutlineEx() = default;
    OutlineEx(const OutlineEx& other)
        : engine::BaseMeshEffect(other), OutlineColor(other.OutlineColor), OutlineWidth(other.OutlineWidth) {}

    static void BindScript(ScriptBinder& b);

    void Start() override;
    void ModifyMesh(engine::VertexHelper& vh) override;

    bool IsGrey() const { return m_isGrey; }
    void SetIsGrey(bool grey);

    engine::Color OutlineColor{1.0f, 1.0f, 1.0f, 1.0f};
    int OutlineWidth = 0;  // set on the template

private:
    static std::vector<engine::UIVertex>& m_VetexList();

    engine::Color m_originColor{};
    bool m_isGrey = false;
};

class TextEx : public engine::Text {
public:
    TextEx() = default;
    TextEx(const TextEx& other) : engine::Text(other) {}

    static void BindScript(ScriptBinder& b);

    // The applied colour (the grey while grey).
    engine::Color color() const { return GetColor(); }
    // While grey, the colour is remembered and its grey shown.
    void SetColor(engine::Color value);
    bool IsGrey() const { return m_isGrey; }
    void SetIsGrey(bool grey);

    // (d, d, d, alpha) with d the brightness, 0.9 at or above 1, 0.2 at or below 0.
    static engine::Color Grey(engine::Color c);

protected:
    void ApplyColor(engine::Color value) override { SetColor(value); }

private:
    engine::Color m_originColor{};
    bool m_isGrey = false;
    bool m_isChanging = false;
    engine::Ref<OutlineEx> m_outlineEx;
    bool m_outlineLooked = false;
};
