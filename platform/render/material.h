#pragma once
// A material: a shader and the values of its properties by name (colours, floats, textures) and
// a render queue. Nothing is drawn; the values are kept for the code and tests that read them.
// A shader declares no properties headless, so any name can be set; reading a name that was never
// set gives zero (a clear colour, 0, no texture).
//
// Renderers share materials through std::shared_ptr: the renderer's shared material is the one
// every renderer using it sees, while Renderer::GetMaterial() hands out a copy of its own.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/object.h"
#include "platform/math/color.h"
#include "platform/math/vector4.h"
#include "platform/render/compute_buffer.h"
#include "platform/render/shader.h"
#include "platform/render/texture.h"

namespace engine {

class Material final : public Object {
public:
    // The property names behind the engine's shortcuts.
    static constexpr std::string_view kColor = "_Color";
    static constexpr std::string_view kMainTexture = "_MainTex";

    // A material of `shader` (null: a material without a shader), no properties set.
    explicit Material(const Shader* shader);
    // A new material (new identity) with the shader, name, queue and property values of source.
    Material(const Material& source);
    Material& operator=(const Material&) = delete;

    const Shader* GetShader() const { return m_shader; }
    void SetShader(const Shader* shader) { m_shader = shader; }

    // "_Color".
    Color GetColor() const { return GetColor(kColor); }
    void SetColor(Color color) { SetColor(kColor, color); }
    Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, Color color);

    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    // Integers are kept as floats, as the engine does.
    int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }

    Vector4 GetVector(std::string_view name) const;
    void SetVector(std::string_view name, Vector4 value);

    // The same by property id (Shader::PropertyToID).
    Color GetColor(int id) const { return GetColor(Shader::PropertyName(id)); }
    void SetColor(int id, Color color) { SetColor(Shader::PropertyName(id), color); }
    float GetFloat(int id) const { return GetFloat(Shader::PropertyName(id)); }
    void SetFloat(int id, float value) { SetFloat(Shader::PropertyName(id), value); }
    Vector4 GetVector(int id) const { return GetVector(Shader::PropertyName(id)); }
    void SetVector(int id, Vector4 value) { SetVector(Shader::PropertyName(id), value); }
    std::shared_ptr<Texture2D> GetTexture(int id) const { return GetTexture(Shader::PropertyName(id)); }
    void SetTexture(int id, std::shared_ptr<Texture2D> texture) {
        SetTexture(Shader::PropertyName(id), std::move(texture));
    }
    bool HasProperty(int id) const { return HasProperty(Shader::PropertyName(id)); }

    // Takes every property value of `other` (the shader and queue stay).
    void CopyPropertiesFromMaterial(const Material& other);

    std::shared_ptr<Texture2D> GetTexture(std::string_view name) const;
    // Null clears the slot.
    void SetTexture(std::string_view name, std::shared_ptr<Texture2D> texture);
    // "_MainTex".
    std::shared_ptr<Texture2D> MainTexture() const { return GetTexture(kMainTexture); }
    void SetMainTexture(std::shared_ptr<Texture2D> texture) { SetTexture(kMainTexture, std::move(texture)); }

    // Whether a colour, float, vector or texture of that name was set.
    bool HasProperty(std::string_view name) const;

    // A GPU buffer the material's stages read (instancing data); null when none is bound.
    void SetBuffer(std::string_view name, ComputeBufferPtr buffer);
    ComputeBufferPtr GetBuffer(std::string_view name) const;

    // The queue set on the material, or the shader's (Shader::kGeometryQueue without a shader).
    int RenderQueue() const;
    // -1 goes back to the shader's queue.
    void SetRenderQueue(int queue) { m_renderQueue = queue; }

private:
    template <class V>
    using ByName = std::map<std::string, V, std::less<>>;

    const Shader* m_shader;  // owned by the shader registry, which lives as long as the process
    ByName<Color> m_colors;
    ByName<float> m_floats;
    ByName<Vector4> m_vectors;
    ByName<std::shared_ptr<Texture2D>> m_textures;
    ByName<ComputeBufferPtr> m_buffers;
    int m_renderQueue = -1;  // -1: the shader's
};

}  // namespace engine
