// The scene component's scene file (.vexa JSON): any bytes give objects whose parents come before
// them and whose positions are finite, or a std::runtime_error; the objects written back as a scene
// file read back the same, bit for bit.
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

void Seeds(const fuzz::AddSeed& add) {
    for (const auto& file :
         std::filesystem::directory_iterator(std::filesystem::path(RW_SOURCE_DIR) / "demo/Assets/Scenes"))
        if (file.path().extension() == ".vexa") add(file.path().stem().string(), fuzz::ReadFile(file.path()));
    add("nested", fuzz::AsBytes(R"({"objects": [{"name": "a"}, {"name": "b", "parent": "a",
        "position": [1e38, -0.0, 2.5]}, {"name": "a", "parent": "b"}, {"name": "c", "parent": "a"}]})"));
}
RW_FUZZ_SEEDS(Seeds);

std::vector<Spec> Read(std::string_view text) {
    return engine::SceneComponent::ParseSceneFile(text);
}

bool SameBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<Spec> specs;
    try {
        specs = Read(fuzz::AsText({data, size}));
    } catch (const std::runtime_error&) {
        return 0;
    }
    nlohmann::json objects = nlohmann::json::array();
    for (std::size_t i = 0; i < specs.size(); ++i) {
        const Spec& s = specs[i];
        if (s.parent < -1 || s.parent >= static_cast<int>(i))
            fuzz::Fail("a parent is not made before its child");
        const engine::Vector3 p = s.position;
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            fuzz::Fail("a position is not finite");
        nlohmann::json o = {{"name", s.name}, {"position", {p.x, p.y, p.z}}};
        if (s.parent >= 0) o["parent"] = specs[static_cast<std::size_t>(s.parent)].name;
        objects.push_back(std::move(o));
    }
    const std::string written = nlohmann::json{{"objects", std::move(objects)}}.dump();
    std::vector<Spec> again;
    try {
        again = Read(written);
    } catch (const std::runtime_error& e) {
        fuzz::Fail(std::string("the scene written back is refused: ") + e.what());
    }
    if (again.size() != specs.size()) fuzz::Fail("the scene written back has another object count");
    for (std::size_t i = 0; i < specs.size(); ++i) {
        const Spec& a = specs[i];
        const Spec& b = again[i];
        if (a.name != b.name || a.parent != b.parent || !SameBits(a.position.x, b.position.x) ||
            !SameBits(a.position.y, b.position.y) || !SameBits(a.position.z, b.position.z))
            fuzz::Fail("a scene object does not read back the same");
    }
    return 0;
}
