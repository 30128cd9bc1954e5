/*
 * Keeps two process-wide tables, one numbering property names and one holding shaders by name.
 * Each is built on first use and has its own mutex, which the public functions hold while they
 * touch the table; no function takes both.
 */
#include "platform/render/shader.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace engine {
namespace {

// Shaders are held by pointer so that addresses returned by Find stay valid when the vector grows.
struct ShaderRegistry {
    std::mutex mutex;
    std::vector<std::unique_ptr<Shader>> shaders;  // in first-request order; never freed
    std::vector<std::string> missing;
};

ShaderRegistry& Registry() {
    static ShaderRegistry registry;
    return registry;
}

// Both containers must grow together under the lock. The empty name fills index 0, so the first
// real name gets id 1.
struct PropertyIds {
    std::mutex mutex;
    std::map<std::string, int, std::less<>> ids;
    std::vector<std::string> names{""};  // index = id
};

PropertyIds& Properties() {
    static PropertyIds properties;
    return properties;
}

}  // namespace

int Shader::PropertyToID(std::string_view name) {
    if (name.empty()) return 0;
    PropertyIds& p = Properties();
    std::lock_guard lock(p.mutex);
    if (auto it = p.ids.find(name); it != p.ids.end()) return it->second;
    // The next id is the current size: after one name has been added, names holds two entries and
    // the next new name gets 2.
    const int id = static_cast<int>(p.names.size());
    p.names.emplace_back(name);
    p.ids.emplace(std::string(name), id);
    return id;
}

std::string Shader::PropertyName(int id) {
    PropertyIds& p = Properties();
    std::lock_guard lock(p.mutex);
    if (id <= 0 || id >= static_cast<int>(p.names.size())) return {};
    return p.names[static_cast<std::size_t>(id)];
}

Shader::Shader(std::string name) {
    SetName(std::move(name));
}

Shader* Shader::Find(std::string_view name) {
    if (name.empty()) return nullptr;
    ShaderRegistry& r = Registry();
    std::lock_guard lock(r.mutex);
    // Checked before the lookup, so marking a name hides even a shader already made, and unmarking
    // brings the same object back. A name requested only while missing is not recorded.
    for (const std::string& gone : r.missing)
        if (gone == name) return nullptr;
    for (const auto& shader : r.shaders)
        if (shader->Name() == name) return shader.get();
    // The constructor is private, which std::make_unique could not reach.
    r.shaders.push_back(std::unique_ptr<Shader>(new Shader(std::string(name))));
    return r.shaders.back().get();
}

void Shader::SetMissing(std::string_view name, bool missing) {
    ShaderRegistry& r = Registry();
    std::lock_guard lock(r.mutex);
    // Erasing first keeps a name marked twice from leaving a second entry.
    std::erase(r.missing, name);
    if (missing) r.missing.emplace_back(name);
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
