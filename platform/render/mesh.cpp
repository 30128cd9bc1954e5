#include "platform/render/mesh.h"

#include <algorithm>
#include <stdexcept>

#include "platform/base/debug_log.h"

namespace engine {

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    if (!m_triangles.empty()) {
        const int highest = *std::max_element(m_triangles.begin(), m_triangles.end());
        if (static_cast<std::size_t>(highest) >= vertices.size()) {
            Debug::LogError(
                "Mesh.vertices is too small. The supplied vertex array has less vertices than are referenced "
                "by "
                "the triangles array.");
            return;
        }
    }
    m_vertices = std::move(vertices);
}

void Mesh::SetTriangles(std::vector<int> triangles) {
    if (triangles.size() % 3 != 0) {
        Debug::LogError(
            "Failed setting triangles. The number of supplied triangle indices must be a multiple of 3.");
        return;
    }
    for (int index : triangles) {
        if (index < 0 || static_cast<std::size_t>(index) >= m_vertices.size()) {
            Debug::LogError("Failed setting triangles. Some indices are referencing out of bounds vertices.");
            return;
        }
    }
    m_triangles = std::move(triangles);
}

bool Mesh::FitsVertices(std::size_t count, const char* channel) const {
    if (count == 0 || count == m_vertices.size()) return true;
    Debug::LogError(
        std::string("Mesh.") + channel +
        " is out of bounds. The supplied array needs to be the same size as the Mesh.vertices array.");
    return false;
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    if (FitsVertices(normals.size(), "normals")) m_normals = std::move(normals);
}

void Mesh::SetTangents(std::vector<Vector4> tangents) {
    if (FitsVertices(tangents.size(), "tangents")) m_tangents = std::move(tangents);
}

void Mesh::SetColors(std::vector<Color> colors) {
    if (FitsVertices(colors.size(), "colors")) m_colors = std::move(colors);
}

const std::vector<Vector2>& Mesh::GetUVs(int channel) const {
    if (channel < 0 || channel >= kUVChannels)
        throw std::out_of_range("UV channel out of range: " + std::to_string(channel));
    return m_uvs[channel];
}

void Mesh::SetUVs(int channel, std::vector<Vector2> uvs) {
    if (channel < 0 || channel >= kUVChannels)
        throw std::out_of_range("UV channel out of range: " + std::to_string(channel));
    if (FitsVertices(uvs.size(), channel == 0 ? "uv" : ("uv" + std::to_string(channel + 1)).c_str()))
        m_uvs[channel] = std::move(uvs);
}

void Mesh::Clear() {
    m_vertices.clear();
    m_triangles.clear();
    m_normals.clear();
    m_tangents.clear();
    m_colors.clear();
    for (auto& uv : m_uvs)
        uv.clear();
}

}  // namespace engine
