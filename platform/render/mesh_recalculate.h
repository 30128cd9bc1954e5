#pragma once
// What the engine recalculates from a mesh's vertices and triangles: per-vertex normals, tangents
// and the box around the vertices.

#include "platform/math/bounds.h"
#include "platform/render/mesh.h"

namespace engine {

// Each vertex's normal: the normalised sum of the (area-weighted) normals of the triangles that
// use it, triangles wound clockwise as seen from the front.
void RecalculateNormals(Mesh& mesh);
// Tangents from the first texture coordinate set and the normals (w = +1 or -1 for the
// handedness); without coordinates or normals every tangent is (1, 0, 0, 1).
void RecalculateTangents(Mesh& mesh);
// The box around the vertices; empty (zero) for a mesh without vertices.
Bounds RecalculateBounds(const Mesh& mesh);

}  // namespace engine
