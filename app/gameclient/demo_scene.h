#pragma once

#include <string>

#include "platform/core/mono_behaviour.h"
#include "platform/math/vector3.h"

// Builds the demo scene described by a JSON text asset of the content root.
namespace gameclient {

// Logs its object's name and position once per `interval` seconds of game time and drifts by
// `velocity` per second.
// Not a scene component: the demo run adds it itself.
class Heartbeat : public engine::MonoBehaviour {
public:
    float interval = 1.0f;
    engine::Vector3 velocity{};

    void Update() override;

private:
    float m_elapsed = 0.0f;
    int m_beats = 0;
};

// Reads "Scenes/<name>.json" and creates its objects; returns how many were made.
// Throws engine::AssetError or std::runtime_error on a missing or malformed scene.
int LoadDemoScene(const std::string& name);

}  // namespace gameclient
