#pragma once
// Per-renderer property values laid over its materials without copying them (a renderer keeps a
// copy of the block it was given). Values by name or by property id.

#include <map>
#include <string>
#include <string_view>

#include "platform/math/color.h"
#include "platform/math/vector4.h"
#include "platform/render/shader.h"

namespace engine {

class MaterialPropertyBlock {
public:
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    Vector4 GetVector(std::string_view name) const;
    void SetVector(std::string_view name, Vector4 value);
    // Colours are kept as vectors (r, g, b, a), as the engine does.
    Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, Color color);

    float GetFloat(int id) const { return GetFloat(Shader::PropertyName(id)); }
    void SetFloat(int id, float value) { SetFloat(Shader::PropertyName(id), value); }
    Vector4 GetVector(int id) const { return GetVector(Shader::PropertyName(id)); }
    void SetVector(int id, Vector4 value) { SetVector(Shader::PropertyName(id), value); }
    Color GetColor(int id) const { return GetColor(Shader::PropertyName(id)); }
    void SetColor(int id, Color color) { SetColor(Shader::PropertyName(id), color); }

    bool HasProperty(std::string_view name) const;
    bool IsEmpty() const { return m_floats.empty() && m_vectors.empty(); }
    void Clear();

private:
    std::map<std::string, float, std::less<>> m_floats;
    std::map<std::string, Vector4, std::less<>> m_vectors;
};

}  // namespace engine
