#pragma once
// Small image components: a line between two points, a filled disc, a sprite picked from a list
// by index, a rectangle scaled to fill the screen, and the liquid level of a shader on an image.

#include <memory>
#include <vector>

#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/math/vector2.h"
#include "platform/render/material.h"
#include "platform/render/sprite.h"
#include "platform/ui/graphic.h"

class ScriptBinder;

// An image drawn as a straight line of fixed thickness; black lines and all others have their
// own material (the vertex colour stays the stored one).
class LineImage : public engine::Image {
public:
    LineImage() = default;
    LineImage(const LineImage& other)
        : engine::Image(other), m_whidth(other.m_whidth), black(other.black), yellow(other.yellow) {}

    static void BindScript(ScriptBinder& b);

    // Points from the middle of the parent rectangle's left edge.
    void SetPos(engine::Vector2 start, engine::Vector2 end);
    // Picks the material by colour and marks the mesh dirty.
    void SetColor(engine::Color value);

    float m_whidth = 15.0f;
    std::shared_ptr<engine::Material> black;   // set on the template
    std::shared_ptr<engine::Material> yellow;  // set on the template

protected:
    // Callers through the base pick the material too; the stored colour stays.
    void ApplyColor(engine::Color value) override { SetColor(value); }
    void OnPopulateMesh(engine::VertexHelper& vh) override;
};

// An image drawn as a disc of 100 segments, radius half the rectangle's width, on the pivot.
class ImageCircle : public engine::Image {
public:
    ImageCircle() = default;
    ImageCircle(const ImageCircle& other) : engine::Image(other) {}

    int segements = 100;

protected:
    void OnPopulateMesh(engine::VertexHelper& vh) override;
};

class ImageScale9 : public engine::MonoBehaviour {
public:
    ImageScale9() = default;
    ImageScale9(const ImageScale9& other) : engine::MonoBehaviour(other), sprites(other.sprites) {}

    static void BindScript(ScriptBinder& b);

    void Awake() override;
    // An index outside the list is logged and changes nothing.
    void SetSpriteIndex(int index);

    std::vector<std::shared_ptr<engine::Sprite>> sprites;  // set on the template
    engine::Ref<engine::Image> image;
};

class ImageAutoScreen : public engine::MonoBehaviour {
public:
    ImageAutoScreen() = default;
    ImageAutoScreen(const ImageAutoScreen& other) : engine::MonoBehaviour(other) {}

    void Awake() override;
};

class Liquid2DController : public engine::MonoBehaviour {
public:
    Liquid2DController() = default;
    Liquid2DController(const Liquid2DController& other)
        : engine::MonoBehaviour(other), EffectImg(other.EffectImg) {}

    static void BindScript(ScriptBinder& b);

    void Awake() override;
    void SetEffectImage(engine::Image* img);
    void SetLiquidHeight(float height);

    engine::Ref<engine::Image> EffectImg;
    static int _Hight();
};
