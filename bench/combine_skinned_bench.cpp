// The merge of a unit model's skinned parts (3 and 6 parts of about 5k vertices) beside a plain
// copy of the same vertex data, and the instancing layer's frame advance of 5k instances.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/presentation/combine_skinned.h"
#include "platform/anim/instancing_layer.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"
#include "platform/render/shader.h"
#include "platform/render/texture.h"

namespace {

constexpr int kVertices = 5000;

std::shared_ptr<engine::Mesh> PartMesh() {
    auto mesh = std::make_shared<engine::Mesh>("part");
    std::vector<engine::Vector3> v(kVertices);
    std::vector<engine::Vector3> n(kVertices, engine::Vector3{0, 1, 0});
    std::vector<engine::Vector2> uv(kVertices);
    std::vector<engine::BoneWeight> w(kVertices);
    for (int i = 0; i < kVertices; ++i) {
        // Vertices form a grid 71 wide: i = 100 lands in column 29 of row 1. The last, i = 4999,
        // is in row 70, so the UVs, divided by 71, stay below 1.
        v[static_cast<std::size_t>(i)] =
            engine::Vector3{static_cast<float>(i % 71), static_cast<float>(i / 71), 0};
        uv[static_cast<std::size_t>(i)] =
            engine::Vector2{static_cast<float>(i % 71) / 71.0f, static_cast<float>(i / 71) / 71.0f};
        // Full weight on a single bone. The index runs from 0 to 2 and so needs the three bones
        // that MakeModel creates.
        w[static_cast<std::size_t>(i)].boneIndex0 = i % 3;
        w[static_cast<std::size_t>(i)].weight0 = 1.0f;
    }
    std::vector<int> tris;
    // No vertex is shared between triangles. The bound leaves 1666 triangles over the first 4998
    // vertices, and the last two vertices belong to none.
    for (int i = 0; i + 2 < kVertices; i += 3)
        tris.insert(tris.end(), {i, i + 1, i + 2});
    mesh->SetVertices(std::move(v));
    mesh->SetNormals(std::move(n));
    mesh->SetUVs(0, std::move(uv));
    mesh->SetBoneWeights(std::move(w));
    mesh->SetTriangles(std::move(tris));
    return mesh;
}

struct UnitModel {
    engine::GameObject* target;
    std::vector<engine::SkinnedMeshRenderer*> parts;
    // The same meshes the renderers use, kept here so that the plain copy can read them without
    // going through the renderers.
    std::vector<std::shared_ptr<engine::Mesh>> meshes;
};

UnitModel MakeModel(int partCount) {
    UnitModel m;
    m.target = engine::GameObject::Create("BenchSoldier");
    std::vector<engine::Transform*> bones;
    // The order fixes the bone indexes of the weights: 0 is Root, 1 is Spine and 2 is Head. All
    // three are direct children of the target.
    for (const char* name : {"Root", "Spine", "Head"}) {
        bones.push_back(engine::GameObject::Create(name)->GetTransform());
        bones.back()->SetParent(m.target->GetTransform(), false);
    }
    for (int p = 0; p < partCount; ++p) {
        auto* go = engine::GameObject::Create("Part" + std::to_string(p));
        go->GetTransform()->SetParent(m.target->GetTransform(), false);
        auto* r = go->AddComponent<engine::SkinnedMeshRenderer>();
        // Each part gets its own mesh, material and texture, so nothing but the bones and the
        // shader is common to the parts.
        auto mesh = PartMesh();
        r->SetSharedMesh(mesh);
        r->SetBones(bones);
        auto material = std::make_shared<engine::Material>(engine::Shader::Find("Bench/Part"));
        material->SetMainTexture(std::make_shared<engine::Texture2D>(128, 128));
        r->SetSharedMaterial(material);
        m.parts.push_back(r);
        m.meshes.push_back(mesh);
    }
    return m;
}

void BM_TryCombineObject(benchmark::State& state) {
    engine::Player player;
    // The model is built once and merged again in each iteration; 3 parts make 15,000 vertices and
    // 6 parts 30,000.
    const UnitModel model = MakeModel(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(CombineSkinned::TryCombineObject(model.target, model.parts, true));
    }
}
BENCHMARK(BM_TryCombineObject)->Arg(3)->Arg(6)->Unit(benchmark::kMillisecond);

// The vertex data alone copied into one mesh: positions, normals, UVs, weights and triangles.
void BM_PlainVertexCopy(benchmark::State& state) {
    engine::Player player;
    const UnitModel model = MakeModel(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Fresh vectors in each iteration, so their growth is part of the measured time.
        std::vector<engine::Vector3> v, n;
        std::vector<engine::Vector2> uv;
        std::vector<engine::BoneWeight> w;
        std::vector<int> tris;
        for (const auto& mesh : model.meshes) {
            // Triangle indexes count from the start of their own mesh, so they are shifted by the
            // vertices already copied. With a third part the base is 10,000, and its triangle 0,
            // 1, 2 becomes 10000, 10001, 10002. It has to be taken before the part's vertices are
            // added.
            const int base = static_cast<int>(v.size());
            v.insert(v.end(), mesh->Vertices().begin(), mesh->Vertices().end());
            n.insert(n.end(), mesh->Normals().begin(), mesh->Normals().end());
            uv.insert(uv.end(), mesh->GetUVs(0).begin(), mesh->GetUVs(0).end());
            w.insert(w.end(), mesh->BoneWeights().begin(), mesh->BoneWeights().end());
            for (int t : mesh->Triangles())
                tris.push_back(base + t);
        }
        benchmark::DoNotOptimize(v.data());
        benchmark::DoNotOptimize(tris.data());
    }
}
BENCHMARK(BM_PlainVertexCopy)->Arg(3)->Arg(6)->Unit(benchmark::kMillisecond);

void BM_InstancingAdvance(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    auto baked = std::make_shared<engine::instancing::BakedAnimation>();
    engine::instancing::AnimationInfo clip;
    clip.animationName = "run";
    // 24 frames at 30 a second last 0.8 s. The update step of 1/30 s moves an instance of speed 1
    // on by one frame and one of speed 1.4 by 1.4 frames.
    clip.totalFrame = 24;
    clip.fps = 30;
    baked->clips.push_back(clip);
    std::vector<std::unique_ptr<engine::instancing::Instance>> instances;
    // Declared after the instances, so it is destroyed before them. They are held by pointer
    // because the registry is given references, which must not move when the vector grows.
    engine::instancing::Registry registry;
    for (int i = 0; i < n; ++i) {
        auto instance = std::make_unique<engine::instancing::Instance>();
        instance->baked = baked;
        // Points into the shared baked data, which the instance also holds by shared pointer and
        // so keeps alive.
        instance->aniInfo = &baked->clips;
        instance->visible = true;
        // Five speeds from 1.0 to 1.4, so the instances drift apart instead of all showing the
        // same frame.
        instance->speedParmaeterEx = 1.0f + static_cast<float>(i % 5) * 0.1f;
        // The clip is looked up by name, so the clip list has to be set before this call.
        instance->PlayClip("run");
        registry.AddInstance(*instance);
        instances.push_back(std::move(instance));
    }
    for (auto _ : state) {
        registry.Update(1.0f / 30.0f);
        // Draw runs after the update in each iteration, so its cost is part of the figure as well.
        benchmark::DoNotOptimize(registry.Draw());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_InstancingAdvance)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
