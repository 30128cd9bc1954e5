#include "platform/render/shader.h"

#include <memory>
#include <mutex>

namespace engine {
namespace {

struct ShaderRegistry {
    std::mutex mutex;
    std::vector<std::unique_ptr<Shader>> shaders;  // in first-request order; never freed
};

ShaderRegistry& Registry() {
    static ShaderRegistry registry;
    return registry;
}

}  // namespace

Shader::Shader(std::string name) {
    SetName(std::move(name));
}

Shader* Shader::Find(std::string_view name) {
    if (name.empty()) return nullptr;
    ShaderRegistry& r = Registry();
    std::lock_guard lock(r.mutex);
    for (const auto& shader : r.shaders)
        if (shader->Name() == name) return shader.get();
    r.shaders.push_back(std::unique_ptr<Shader>(new Shader(std::string(name))));
    return r.shaders.back().get();
}

std::vector<std::string> Shader::FoundNames() {
    ShaderRegistry& r = Registry();
    std::lock_guard lock(r.mutex);
    std::vector<std::string> names;
    names.reserve(r.shaders.size());
    for (const auto& shader : r.shaders)
        names.push_back(shader->Name());
    return names;
}

}  // namespace engine
