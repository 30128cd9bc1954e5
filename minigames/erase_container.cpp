/*
 * Cuts polygons out of a ground area and turns what is left into meshes. CalculationFill subtracts
 * _clips from _subjects and stores the outcome back in _subjects, so cuts pile up from call to
 * call; CalculationMesh turns the polygon tree of that run into mesh data and pooled fill objects.
 * InitTerrain has to come first, as it supplies the ground that later cuts work on. Both steps
 * walk the tree in the same order, so mesh i belongs to polygon i of _subjects.
 */
#include "minigames/erase_container.h"

#include <algorithm>

#include "assets/class_obj_pool.h"
#include "foundation/patch/patch_hook.h"
#include "minigames/triangulate.h"
#include "platform/render/mesh_recalculate.h"
#include "util/clipper_ex.h"
#include "util/p.h"

namespace Erase {

EraseContainer::EraseContainer(std::shared_ptr<engine::Material> bodyMaterial,
                               std::shared_ptr<engine::Material> holeMaterial,
                               std::shared_ptr<engine::Material> edgeMaterial, FillCallback fillCalback_)
    : fillCalback(std::move(fillCalback_)),
      _bodyMaterial(std::move(bodyMaterial)),
      _holeMaterial(std::move(holeMaterial)),
      _edgeMaterial(std::move(edgeMaterial)) {}

// Gives the pooled objects back without running the callback, unlike ClearContainer.
EraseContainer::~EraseContainer() {
    ReleaseFillObjects();
}

void EraseContainer::ReleaseFillObjects() {
    // From the front, as the pool hands them out again.
    for (auto* fill : fillObjs)
        fill->Release();
    fillObjs.clear();
}

void EraseContainer::InitTerrain(EraseGrassTerrain& GrassTerrain,
                                 const std::vector<std::shared_ptr<ClipBase>>& Shapes) {
    RW_PATCH(EraseContainer, InitTerrain, GrassTerrain, Shapes);
    ClearContainer();
    _clips.clear();
    _subjects.clear();
    GrassTerrain.Calculation();
    _subjects.push_back(GrassTerrain.Clip());
    // With no clips yet, the difference leaves the terrain itself and builds the tree that meshing
    // needs. The callback has already run once with an empty list from ClearContainer; it runs
    // again here and after each shape that cuts.
    if (CalculationFill()) CalculationMesh();
    for (const auto& shape : Shapes) {
        if (!shape) continue;
        shape->Calculation();
        AddClipShape(shape.get());
    }
}

void EraseContainer::AddClipShape(ClipBase* clipBase) {
    RW_PATCH(EraseContainer, AddClipShape, clipBase);
    if (!clipBase || clipBase->Clip().empty()) return;
    // One clip at a time: earlier ones are already missing from _subjects, so they need not be
    // kept.
    _clips.assign(1, clipBase->Clip());
    if (CalculationFill()) CalculationMesh();
}

void EraseContainer::AddClipFinger(const ClipPaths& fingerPosList) {
    RW_PATCH(EraseContainer, AddClipFinger, fingerPosList);
    if (fingerPosList.empty()) return;
    for (const auto& polygon : fingerPosList) {
        // Each polygon is cut from what the previous one left, and meshing waits for the last: a
        // stroke of 20 polygons costs 20 differences but one mesh rebuild and one callback.
        _clips.assign(1, polygon);
        (void)CalculationFill();
    }
    CalculationMesh();
}

void EraseContainer::ClearContainer() {
    RW_PATCH(EraseContainer, ClearContainer);
    ReleaseFillObjects();
    _clips.clear();
    _subjects.clear();
    _polyTree.Clear();
    meshDatas.clear();
    if (fillCalback) fillCalback(_subjects);
}

bool EraseContainer::CalculationFill() {
    RW_PATCH(EraseContainer, CalculationFill);
    _clipper.Clear();
    _clipper.AddPaths(_subjects, ClipperLib::ptSubject, true);
    _clipper.AddPaths(_clips, ClipperLib::ptClip, true);
    _polyTree.Clear();
    try {
        _succeeded = _clipper.Execute(ClipperLib::ctDifference, _polyTree, ClipperLib::pftEvenOdd,
                                      ClipperLib::pftEvenOdd);
    } catch (const ClipperLib::clipperException& error) {
        P::LogError(std::string("EraseContainer: ") + error.what());
        _succeeded = false;
    }
    if (!_succeeded) return false;
    // Outer contours and holes go into one flat list. The even-odd rule tells them apart again on
    // the next run, since a point inside a hole is enclosed twice.
    _subjects.clear();
    for (ClipperLib::PolyNode* node = _polyTree.GetFirst(); node; node = node->GetNext()) {
        // GetNext visits holes as well. They are skipped here because their outer contour adds
        // them just below; an island within a hole comes round later as an outer contour of its
        // own.
        if (node->IsHole()) continue;
        _subjects.push_back(node->Contour);
        for (const auto* child : node->Childs)
            _subjects.push_back(child->Contour);
    }
    return true;
}

void EraseContainer::CalculationMesh() {
    RW_PATCH(EraseContainer, CalculationMesh);
    meshDatas.clear();
    for (ClipperLib::PolyNode* node = _polyTree.GetFirst(); node; node = node->GetNext()) {
        if (node->IsHole()) continue;
        meshDatas.push_back(GeneratorMesh(node->Contour, false));
        for (const auto* child : node->Childs)
            meshDatas.push_back(GeneratorMesh(child->Contour, true));
    }
    // Surplus objects leave from the front and the rest move down: with 5 objects and 3 meshes the
    // first two go, and the loop below gives the other three new data.
    while (fillObjs.size() > meshDatas.size()) {
        fillObjs.front()->Release();
        fillObjs.erase(fillObjs.begin());
    }
    for (std::size_t i = 0; i < meshDatas.size(); ++i) {
        if (i >= fillObjs.size()) fillObjs.push_back(Pool::ClassObjPool<EraseFillObject>::Get());
        fillObjs[i]->SetMeshData(meshDatas[i], _bodyMaterial, _holeMaterial, _edgeMaterial);
    }
    if (fillCalback) fillCalback(_subjects);
}

std::shared_ptr<EraseMeshData> EraseContainer::GeneratorMesh(const ClipPath& points, bool isHole) {
    RW_PATCH(EraseContainer, GeneratorMesh, points, isHole);
    MeshList edge;
    edge.reserve(points.size());
    for (const auto& p : points)
        edge.push_back(clipperEx::ToMeshVector3(p));
    MeshList middle = edge;
    for (auto& v : middle)
        v.z += Width * 0.5f;
    // One list is both the edge and the main list: reversing one reverses the other.
    return Recalc(false, edge, edge, middle, isHole);
}

std::shared_ptr<EraseMeshData> EraseContainer::Recalc(bool isPolish, MeshList& edgeList, MeshList& mainList,
                                                      MeshList& middleList, bool isHole) {
    RW_PATCH(EraseContainer, Recalc, isPolish, edgeList, mainList, middleList, isHole);
    auto data = std::make_shared<EraseMeshData>();
    data->surfaceMesh = std::make_shared<engine::Mesh>();
    data->isHole = isHole;
    // Brings the contour to one winding, whichever way Clipper gave it. When called from
    // GeneratorMesh, edgeList is the same object and turns too, so middleList must follow or the
    // wall would join points that do not belong together.
    if (Triangulate::Area(mainList) > 0.0f) {
        std::reverse(mainList.begin(), mainList.end());
        if (!isPolish) std::reverse(middleList.begin(), middleList.end());
    }
    MeshList back = mainList;
    for (auto& v : back)
        v.z += Width;
    MeshList vertices = mainList;
    vertices.insert(vertices.end(), back.begin(), back.end());
    std::vector<engine::Vector2> uvs;
    uvs.reserve(vertices.size());
    for (const auto& v : vertices)
        uvs.push_back(GetUV(v));
    std::vector<int> triangles = Triangulate::Points(mainList);
    const auto backTriangles = Triangulate::Points(back);
    const int offset = static_cast<int>(mainList.size());
    // Reading the back triangles from the end flips their winding, so this face looks the other
    // way. With 4 points the offset is 4, and a triangle 0, 1, 2 becomes 6, 5, 4.
    for (auto it = backTriangles.rbegin(); it != backTriangles.rend(); ++it)
        triangles.push_back(*it + offset);
    data->surfaceMesh->SetVertices(std::move(vertices));
    data->surfaceMesh->SetTriangles(std::move(triangles));
    data->surfaceMesh->SetUVs(0, std::move(uvs));
    MeshList front = edgeList;
    for (auto& v : front)
        v.z += Width;
    if (isPolish) {
        std::reverse(edgeList.begin(), edgeList.end());
        std::reverse(middleList.begin(), middleList.end());
        std::reverse(front.begin(), front.end());
    }
    data->edgeMesh = RegeneratorEdge(edgeList, middleList, front, isHole);
    return data;
}

// Maps -5..5 in x and y to 0..1, so (0, 2.5) gives (0.5, 0.75). z is left out, which gives both
// faces the same texture coordinates.
engine::Vector2 EraseContainer::GetUV(engine::Vector3 pos) {
    RW_PATCH_STATIC(EraseContainer, GetUV, pos);
    return engine::Vector2{(pos.x + 5.0f) / 10.0f, (pos.y + 5.0f) / 10.0f};
}

std::shared_ptr<engine::Mesh> EraseContainer::RegeneratorEdge(const MeshList& backList,
                                                              const MeshList& middleList,
                                                              const MeshList& frontList, bool isHole) {
    RW_PATCH(EraseContainer, RegeneratorEdge, backList, middleList, frontList, isHole);
    auto mesh = std::make_shared<engine::Mesh>();
    const int n = static_cast<int>(backList.size());
    // Rings are paired by index, so unequal lengths cannot be joined; the answer is then an empty
    // mesh, not null.
    if (n == 0 || middleList.size() != backList.size() || frontList.size() != backList.size()) return mesh;
    MeshList vertices = backList;
    vertices.insert(vertices.end(), middleList.begin(), middleList.end());
    vertices.insert(vertices.end(), frontList.begin(), frontList.end());
    std::vector<int> indices;
    indices.reserve(static_cast<std::size_t>(12 * n));
    // Two triangles, a b c and d b a, share the side a-b. That is 6 indices per quad, and 2 quads
    // per point make the 12 * n reserved above.
    const auto quad = [&indices](int a, int b, int c, int d) {
        indices.insert(indices.end(), {a, b, c, d, b, a});
    };
    for (int i = 0; i + 1 < n; ++i) {
        quad(n + i + 1, i, n + i, i + 1);
        quad(2 * n + i + 1, n + i, 2 * n + i, n + i + 1);
    }
    // Closes the ring: the loop's formulas with i = n - 1, where the next point wraps round to the
    // first of its ring.
    quad(n, n - 1, 2 * n - 1, 0);
    quad(2 * n, 2 * n - 1, 3 * n - 1, n);
    // Turns each triangle over, so a hole's wall faces the opposite way to an outer one; the
    // normals below follow from this order.
    if (isHole) std::reverse(indices.begin(), indices.end());
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(indices));
    engine::RecalculateNormals(*mesh);
    engine::RecalculateTangents(*mesh);
    return mesh;
}

}  // namespace Erase
