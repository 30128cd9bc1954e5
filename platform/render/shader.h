#pragma once
// Shaders by name. Nothing is drawn headless, so a shader is only its name and render queue: Find
// makes the shader of a name on its first request and keeps it for the life of the process, and
// the registry remembers which names were asked for so tests can read them. Every name is there
// unless marked missing. Thread-safe.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.h"

namespace engine {

class Shader final : public Object {
public:
    // The engine's queue of opaque geometry; what a material without its own queue reports.
    static constexpr int kGeometryQueue = 2000;

    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    // The shader named `name` ("ReDovide/Color/Blend_Alpha"); null for an empty name. The same
    // name always gives the same shader.
    // Null also for a name marked missing (a shader the build left out).
    static Shader* Find(std::string_view name);
    // Marks a name missing or present again (tests of code that checks for its shaders).
    static void SetMissing(std::string_view name, bool missing);
    // Every name Find was asked for (empty names aside), in the order of the first request.
    static std::vector<std::string> FoundNames();

    int RenderQueue() const { return kGeometryQueue; }

    // One id per property name for the life of the process (the first name asked gets 1); the
    // empty name is 0.
    static int PropertyToID(std::string_view name);
    // The name behind an id; empty for an id never handed out.
    static std::string PropertyName(int id);

private:
    explicit Shader(std::string name);
};

}  // namespace engine
