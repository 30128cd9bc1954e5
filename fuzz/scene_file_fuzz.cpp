// The scene component's scene file (.vexa JSON): any bytes give objects whose parents come before
// them and whose positions are finite, and ground triangles that name its finite vertices, or a
// std::runtime_error; the objects (with their tags and rotations) and ground written back as a scene file
// read back the same, bit for bit.
#include <bit>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "fuzz/fuzz_common.h"
#include "platform/scene/scene_component.h"

namespace {

using Spec = engine::SceneComponent::ObjectSpec;
using Scene = engine::SceneComponent::SceneSpec;

// The demo scenes are taken from the source tree, and the directory iterator throws if that folder
// is missing. The three handwritten seeds add what a plain scene may not have: repeated names, a
// wrongly typed property and a ground.
void Seeds(const fuzz::AddSeed& add) {
    for (const auto& file :
         std::filesystem::directory_iterator(std::filesystem::path(fuzz::SourceDir()) / "demo/Assets/Scenes"))
        if (file.path().extension() == ".vexa") add(file.path().stem().string(), fuzz::ReadFile(file.path()));
    // Two objects are named "a", so the parent of "c" is ambiguous by name. The position holds a
    // value near the float limit and a negative zero, which a plain == could not tell from zero.
    add("nested", fuzz::AsBytes(R"({"objects": [{"name": "a"}, {"name": "b", "parent": "a",
        "position": [1e38, -0.0, 2.5]}, {"name": "a", "parent": "b"}, {"name": "c", "parent": "a"}]})"));
    add("properties", fuzz::AsBytes(R"({"objects": [{"name": "gate", "components": [{"type": "BoxCollider",
        "size": [2, 4, 6], "center": [0, 1, 0]}, {"type": "BoxCollider", "size": "big"}]}]})"));
    // The two triangles use the same three vertices in opposite order, so the index order has to
    // survive the round trip.
    add("ground", fuzz::AsBytes(R"({"objects": [], "ground": {"vertices": [[0, 0, 0], [0, 0, 1], [1, 0, 1]],
        "triangles": [0, 1, 2, 2, 1, 0]}})"));
}
RW_FUZZ_SEEDS(Seeds);

Scene Read(std::string_view text) {
    return engine::SceneComponent::ParseScene(text);
}

// Compares representations, since == takes 0.0 and -0.0 as equal and a NaN as unequal to itself.
bool SameBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Scene scene;
    // A std::runtime_error is the one accepted refusal. Other exception types, the JSON library's
    // own among them, leave this function and end the run as a finding.
    try {
        scene = Read(fuzz::AsText({data, size}));
    } catch (const std::runtime_error&) {
        return 0;
    }
    const std::vector<Spec>& specs = scene.objects;
    const auto& ground = scene.ground;
    // The indices are one flat list, three per triangle: 6 indices are two triangles, 7 are an
    // error.
    if (ground.triangles.size() % 3 != 0) fuzz::Fail("a ground triangle is not three indices");
    // With 3 vertices the valid indices are 0 to 2; with no vertices no index is valid. The size
    // is cast to int so that the comparison stays signed.
    for (int t : ground.triangles)
        if (t < 0 || t >= static_cast<int>(ground.vertices.size()))
            fuzz::Fail("a ground index names no vertex");
    nlohmann::json vertices = nlohmann::json::array();
    // A float widens to the JSON library's double without loss and is printed with enough digits
    // to recover it, which is what makes a comparison by bits possible later.
    for (const engine::Vector3& v : ground.vertices) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
            fuzz::Fail("a vertex is not finite");
        vertices.push_back({v.x, v.y, v.z});
    }
    nlohmann::json objects = nlohmann::json::array();
    for (std::size_t i = 0; i < specs.size(); ++i) {
        const Spec& s = specs[i];
        // -1 means no parent. Object 0 can have only -1, object 2 can have -1, 0 or 1, so a single
        // pass in list order can build the hierarchy.
        if (s.parent < -1 || s.parent >= static_cast<int>(i))
            fuzz::Fail("a parent is not made before its child");
        const engine::Vector3 p = s.position;
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            fuzz::Fail("a position is not finite");
        const engine::Vector3 r = s.rotation;
        nlohmann::json o = {{"name", s.name}, {"position", {p.x, p.y, p.z}}, {"rotation", {r.x, r.y, r.z}}};
        // The file refers to a parent by name while the spec holds an index. When names repeat,
        // the reader must resolve the name to the same index on both reads, which the comparison
        // of parent below checks.
        if (s.parent >= 0) o["parent"] = specs[static_cast<std::size_t>(s.parent)].name;
        if (!s.tag.empty()) o["tag"] = s.tag;
        objects.push_back(std::move(o));
    }
    nlohmann::json file{{"objects", std::move(objects)}};
    // An empty ground is left out, so a file without the key must read as a ground with no
    // vertices and no triangles.
    if (!ground.vertices.empty() || !ground.triangles.empty())
        file["ground"] = {{"vertices", std::move(vertices)}, {"triangles", ground.triangles}};
    const std::string written = file.dump();
    std::vector<Spec> again;
    Scene back;
    // Here a refusal is a failure, unlike in the first read: this text was made from a scene the
    // parser had accepted.
    try {
        back = Read(written);
        again = back.objects;
    } catch (const std::runtime_error& e) {
        fuzz::Fail(std::string("the scene written back is refused: ") + e.what());
    }
    // The count comes first because the loop below indexes both lists by the first one's size.
    if (again.size() != specs.size()) fuzz::Fail("the scene written back has another object count");
    for (std::size_t i = 0; i < specs.size(); ++i) {
        const Spec& a = specs[i];
        const Spec& b = again[i];
        if (a.name != b.name || a.parent != b.parent || a.tag != b.tag ||
            !SameBits(a.position.x, b.position.x) || !SameBits(a.position.y, b.position.y) ||
            !SameBits(a.position.z, b.position.z) || !SameBits(a.rotation.x, b.rotation.x) ||
            !SameBits(a.rotation.y, b.rotation.y) || !SameBits(a.rotation.z, b.rotation.z))
            fuzz::Fail("a scene object does not read back the same");
    }
    if (back.ground.triangles != ground.triangles || back.ground.vertices.size() != ground.vertices.size())
        fuzz::Fail("the ground does not read back the same");
    for (std::size_t i = 0; i < ground.vertices.size(); ++i) {
        const engine::Vector3 a = ground.vertices[i];
        const engine::Vector3 b = back.ground.vertices[i];
        if (!SameBits(a.x, b.x) || !SameBits(a.y, b.y) || !SameBits(a.z, b.z))
            fuzz::Fail("a ground vertex does not read back the same");
    }
    return 0;
}
