/*
 * Keeps floats and vectors in two maps, with colours stored among the vectors, so SetColor and
 * SetVector on one name overwrite each other. Reading a name that was never set gives zeros.
 */
#include "platform/render/material_property_block.h"

namespace engine {
namespace {

template <class Map, class V>
void PutNamed(Map& map, std::string_view name, V value) {
    // An empty name is dropped silently and never becomes a key, so an empty block stays empty
    // after such a call.
    if (name.empty()) return;
    if (auto it = map.find(name); it != map.end())
        it->second = value;
    else
        map.emplace(std::string(name), value);
}

}  // namespace

float MaterialPropertyBlock::GetFloat(std::string_view name) const {
    auto it = m_floats.find(name);
    return it != m_floats.end() ? it->second : 0.0f;
}

void MaterialPropertyBlock::SetFloat(std::string_view name, float value) {
    PutNamed(m_floats, name, value);
}

Vector4 MaterialPropertyBlock::GetVector(std::string_view name) const {
    auto it = m_vectors.find(name);
    return it != m_vectors.end() ? it->second : Vector4{};
}

void MaterialPropertyBlock::SetVector(std::string_view name, Vector4 value) {
    PutNamed(m_vectors, name, value);
}

// An unset name comes back as (0, 0, 0, 0), alpha included; HasProperty tells that from a stored
// zero.
Color MaterialPropertyBlock::GetColor(std::string_view name) const {
    const Vector4 v = GetVector(name);
    return {v.x, v.y, v.z, v.w};
}

void MaterialPropertyBlock::SetColor(std::string_view name, Color color) {
    SetVector(name, Vector4{color.r, color.g, color.b, color.a});
}

bool MaterialPropertyBlock::HasProperty(std::string_view name) const {
    return m_floats.contains(name) || m_vectors.contains(name);
}

void MaterialPropertyBlock::Clear() {
    m_floats.clear();
    m_vectors.clear();
}

}  // namespace engine
