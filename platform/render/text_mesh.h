#pragma once
// A text drawn in the 3D world (a label over a unit, a count on a gate) as state: headless nothing
// is laid out, the text and its look are kept for the code and tests that read them back.

#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/math/color.h"
#include "platform/render/material.h"

namespace engine {

class TextMesh : public Component {
public:
    // Where the text stands around its object's position.
    enum class Anchor {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };

    TextMesh() = default;
    TextMesh(const TextMesh& other)
        : Component(other),
          m_text(other.m_text),
          m_color(other.m_color),
          m_fontSize(other.m_fontSize),
          m_characterSize(other.m_characterSize),
          m_anchor(other.m_anchor),
          m_material(other.m_material ? std::make_shared<Material>(*other.m_material) : nullptr) {}
    ~TextMesh() override;

    const std::string& Text() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }
    Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }
    // Font size in points (0: the font's own) and the world size of one point.
    int FontSize() const { return m_fontSize; }
    void SetFontSize(int size) { m_fontSize = size; }
    float CharacterSize() const { return m_characterSize; }
    void SetCharacterSize(float size) { m_characterSize = size; }
    Anchor GetAnchor() const { return m_anchor; }
    void SetAnchor(Anchor anchor) { m_anchor = anchor; }
    // The text's own material (its render queue orders it among other transparent things); made
    // on first access, kept by a copy of the object as its own copy.
    std::shared_ptr<Material> GetMaterial() {
        if (!m_material) m_material = std::make_shared<Material>(nullptr);
        return m_material;
    }

private:
    std::string m_text;
    Color m_color = Color::White();
    int m_fontSize = 0;
    float m_characterSize = 1.0f;
    Anchor m_anchor = Anchor::UpperLeft;
    std::shared_ptr<Material> m_material;
};

}  // namespace engine
