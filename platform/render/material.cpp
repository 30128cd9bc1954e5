/*
 * Stores material properties in one map per value type, so a colour and a float may share a name
 * without clashing. Setters add or overwrite an entry; getters fall back to a fixed value and
 * leave the maps untouched. The integer and property-id overloads in the header end up in these
 * by-name methods. Textures are held through shared pointers, so copying a material duplicates the
 * entries but not the textures behind them.
 */
#include "platform/render/material.h"

namespace engine {
namespace {

// Looks the name up as a string_view, which the maps' std::less<> allows, so a std::string is
// built just for a new key.
template <class Map, class V>
void Put(Map& map, std::string_view name, V value) {
    if (auto it = map.find(name); it != map.end())
        it->second = std::move(value);
    else
        map.emplace(std::string(name), std::move(value));
}

}  // namespace

Material::Material(const Shader* shader) : m_shader(shader) {}

// A queue of -1 is copied as such, so the copy keeps following its shader's queue.
Material::Material(const Material& source)
    : Object(source),
      m_shader(source.m_shader),
      m_colors(source.m_colors),
      m_floats(source.m_floats),
      m_vectors(source.m_vectors),
      m_textures(source.m_textures),
      m_buffers(source.m_buffers),
      m_renderQueue(source.m_renderQueue) {}

Color Material::GetColor(std::string_view name) const {
    auto it = m_colors.find(name);
    return it != m_colors.end() ? it->second : Color::Clear();
}

void Material::SetColor(std::string_view name, Color color) {
    Put(m_colors, name, color);
}

float Material::GetFloat(std::string_view name) const {
    auto it = m_floats.find(name);
    return it != m_floats.end() ? it->second : 0.0f;
}

void Material::SetFloat(std::string_view name, float value) {
    Put(m_floats, name, value);
}

Vector4 Material::GetVector(std::string_view name) const {
    auto it = m_vectors.find(name);
    return it != m_vectors.end() ? it->second : Vector4{};
}

void Material::SetVector(std::string_view name, Vector4 value) {
    Put(m_vectors, name, value);
}

void Material::CopyPropertiesFromMaterial(const Material& other) {
    if (&other == this) return;
    m_colors = other.m_colors;
    m_floats = other.m_floats;
    m_vectors = other.m_vectors;
    m_textures = other.m_textures;
    m_buffers = other.m_buffers;
}

void Material::SetBuffer(std::string_view name, ComputeBufferPtr buffer) {
    m_buffers.insert_or_assign(std::string(name), std::move(buffer));
}

ComputeBufferPtr Material::GetBuffer(std::string_view name) const {
    const auto it = m_buffers.find(name);
    return it != m_buffers.end() ? it->second : nullptr;
}

std::shared_ptr<Texture2D> Material::GetTexture(std::string_view name) const {
    auto it = m_textures.find(name);
    return it != m_textures.end() ? it->second : nullptr;
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture2D> texture) {
    // Null removes the entry instead of storing it: HasProperty counts keys and would otherwise
    // report a texture that is not there.
    if (!texture) {
        if (auto it = m_textures.find(name); it != m_textures.end()) m_textures.erase(it);
        return;
    }
    Put(m_textures, name, std::move(texture));
}

bool Material::HasProperty(std::string_view name) const {
    return m_colors.contains(name) || m_floats.contains(name) || m_vectors.contains(name) ||
           m_textures.contains(name);
}

int Material::RenderQueue() const {
    // Any negative value, not just -1, defers to the shader; 0 counts as a queue set here.
    if (m_renderQueue >= 0) return m_renderQueue;
    return m_shader ? m_shader->RenderQueue() : Shader::kGeometryQueue;
}

}  // namespace engine
