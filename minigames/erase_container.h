#pragma once
// The cuttable ground: the remaining ground as polygons on the integer grid, shapes subtracted
// with Clipper (difference, even-odd), and after each change one slab and one wall mesh for every
// outer contour and hole, shown by pooled fill objects index by index. After each rebuild the
// remaining polygons go to the callback.

#include <functional>
#include <memory>
#include <vector>

#include <polyclipping/clipper.hpp>

#include "minigames/clip_shapes.h"
#include "minigames/erase_fill_object.h"
#include "minigames/erase_mesh_data.h"
#include "platform/math/vector2.h"
#include "platform/render/material.h"

namespace Erase {

class EraseContainer {
public:
    using FillCallback = std::function<void(const ClipPaths&)>;
    using MeshList = std::vector<engine::Vector3>;

    // Slab thickness in mesh z.
    static inline float Width = 0.4f;

    EraseContainer(std::shared_ptr<engine::Material> bodyMaterial,
                   std::shared_ptr<engine::Material> holeMaterial,
                   std::shared_ptr<engine::Material> edgeMaterial, FillCallback fillCalback);
    ~EraseContainer();
    EraseContainer(const EraseContainer&) = delete;
    EraseContainer& operator=(const EraseContainer&) = delete;

    void InitTerrain(EraseGrassTerrain& GrassTerrain, const std::vector<std::shared_ptr<ClipBase>>& Shapes);
    void AddClipShape(ClipBase* clipBase);
    void AddClipFinger(const ClipPaths& fingerPosList);
    void ClearContainer();

    bool CalculationFill();
    void CalculationMesh();
    std::shared_ptr<EraseMeshData> GeneratorMesh(const ClipPath& points, bool isHole);
    std::shared_ptr<EraseMeshData> Recalc(bool isPolish, MeshList& edgeList, MeshList& mainList,
                                          MeshList& middleList, bool isHole);
    static engine::Vector2 GetUV(engine::Vector3 pos);
    std::shared_ptr<engine::Mesh> RegeneratorEdge(const MeshList& backList, const MeshList& middleList,
                                                  const MeshList& frontList, bool isHole);

    const ClipPaths& Subjects() const { return _subjects; }
    const std::vector<std::shared_ptr<EraseMeshData>>& MeshDatas() const { return meshDatas; }
    const std::vector<EraseFillObject*>& FillObjs() const { return fillObjs; }
    const ClipperLib::PolyTree& Tree() const { return _polyTree; }
    bool Succeeded() const { return _succeeded; }

    FillCallback fillCalback;

private:
    void ReleaseFillObjects();

    std::shared_ptr<engine::Material> _bodyMaterial;
    std::shared_ptr<engine::Material> _holeMaterial;
    std::shared_ptr<engine::Material> _edgeMaterial;
    ClipperLib::Clipper _clipper;
    ClipPaths _subjects;
    ClipPaths _clips;
    ClipperLib::PolyTree _polyTree;
    bool _succeeded = false;
    std::vector<std::shared_ptr<EraseMeshData>> meshDatas;
    std::vector<EraseFillObject*> fillObjs;  // handed out by the fill objects' pool
};

}  // namespace Erase
