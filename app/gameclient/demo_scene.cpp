/*
 * Turns a JSON scene into game objects, each carrying a Heartbeat that then drifts it and logs its
 * position from the frame updates. Objects are made in file order, and a map of names lets later
 * entries attach to earlier ones.
 */
#include "app/gameclient/demo_scene.h"

#include <fmt/format.h>

#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/io/text_asset.h"

namespace gameclient {

void Heartbeat::Update() {
    auto* t = GetTransform();
    t->SetPosition(t->Position() + velocity * engine::Time::DeltaTime());
    m_elapsed += engine::Time::DeltaTime();
    if (m_elapsed < interval) return;
    // Subtracting keeps the remainder, so beats do not drift: at interval 1, an elapsed 1.02
    // leaves 0.02. One update beats at most once; an elapsed 2.5 leaves 1.5, and the next update
    // beats again.
    m_elapsed -= interval;
    ++m_beats;
    const engine::Vector3 p = t->Position();
    engine::Debug::Log(fmt::format("[{:.2f}s] {} beat {} at ({:.2f}, {:.2f}, {:.2f})",
                                   engine::Time::GetTime(), GetGameObject()->Name(), m_beats, p.x, p.y, p.z));
}

namespace {

// A missing key gives the zero vector, while a present one must hold exactly three elements. A
// non-numeric element throws a JSON exception, which LoadDemoScene rethrows with the scene's path.
engine::Vector3 ReadVector(const nlohmann::json& j, const char* key) {
    if (!j.contains(key)) return {};
    const auto& a = j.at(key);
    if (!a.is_array() || a.size() != 3) throw std::runtime_error(fmt::format("'{}' must be [x, y, z]", key));
    return {a[0].get<float>(), a[1].get<float>(), a[2].get<float>()};
}

}  // namespace

int LoadDemoScene(const std::string& name) {
    const std::string path = "Scenes/" + name + ".json";
    const auto asset = engine::LoadTextAsset(path);
    nlohmann::json scene;
    try {
        scene = nlohmann::json::parse(asset.Text());
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(fmt::format("{}: {}", path, e.what()));
    }
    std::map<std::string, engine::GameObject*> made;
    int count = 0;
    try {
        for (const auto& o : scene.at("objects")) {
            const std::string objName = o.at("name").get<std::string>();
            auto* go = engine::GameObject::Create(objName);
            if (o.contains("parent")) {
                auto it = made.find(o.at("parent").get<std::string>());
                if (it == made.end())
                    throw std::runtime_error(
                        fmt::format("{}: parent of '{}' is not defined before it", path, objName));
                go->GetTransform()->SetParent(it->second->GetTransform(), false);
            }
            go->GetTransform()->SetLocalPosition(ReadVector(o, "position"));
            auto* beat = go->AddComponent<Heartbeat>();
            beat->interval = o.value("heartbeat", 1.0f);
            beat->velocity = ReadVector(o, "speed");
            // A repeated name replaces the entry, so later children attach to the newest object of
            // that name.
            made[objName] = go;
            ++count;
        }
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(fmt::format("{}: {}", path, e.what()));
    }
    return count;
}

}  // namespace gameclient
