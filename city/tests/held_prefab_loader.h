#pragma once
// A test loader over the city fixture's prefab loader that holds prefab loads back until the test
// delivers them.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "city/tests/city_fixture.h"

namespace city_test {

// The shared loader, holding back the callbacks of prefab loads until Deliver(); it records the
// policies asked and the objects given back (and whether they were to be destroyed).
class HeldPrefabLoader final : public WorldMapSystem::AssetLoad::IAssetLoader {
public:
    explicit HeldPrefabLoader(std::shared_ptr<WorldMapSystem::AssetLoad::PrefabLoader> inner)
        : m_inner(std::move(inner)) {}
    engine::Object* LoadAsset(const std::string& path, eResCachePolicy policy) override {
        return m_inner->LoadAsset(path, policy);
    }
    void LoadAsset(const std::string& path, const ObjectCallback& cb, eResCachePolicy policy) override {
        m_inner->LoadAsset(path, cb, policy);
    }
    engine::Object* LoadPrefab(const std::string& path, eResCachePolicy policy) override {
        return m_inner->LoadPrefab(path, policy);
    }
    void LoadPrefab(const std::string& path, const ObjectCallback& cb, eResCachePolicy policy) override {
        ++requests;
        policies.push_back(policy);
        held.push_back([this, path, cb, policy] { m_inner->LoadPrefab(path, cb, policy); });
    }
    engine::Object* LoadPrefab(const std::string& path, engine::Transform* parent,
                               eResCachePolicy policy) override {
        return m_inner->LoadPrefab(path, parent, policy);
    }
    void Recive(const std::string& path, engine::Object* obj, bool isDestroy,
                const WorldMapSystem::AssetLoad::RestoreFun& restoreFun) override {
        given.push_back(path);
        givenDestroyed.push_back(isDestroy);
        m_inner->Recive(path, obj, isDestroy, restoreFun);
    }
    void LoadScene(const std::string& path, const WorldMapSystem::AssetLoad::IAssetLoad::SceneMaker& make,
                   const WorldMapSystem::AssetLoad::IAssetLoad::SceneCallback& fun) override {
        m_inner->LoadScene(path, make, fun);
    }
    void UnLoadScene(const std::string& path,
                     const WorldMapSystem::AssetLoad::IAssetLoad::SceneCallback& fun) override {
        m_inner->UnLoadScene(path, fun);
    }
    void UnLoadAll() override { m_inner->UnLoadAll(); }

    void Deliver() {
        auto now = std::move(held);
        held.clear();
        for (auto& f : now)
            f();
    }

    int requests = 0;
    std::vector<eResCachePolicy> policies;
    std::vector<std::function<void()>> held;
    std::vector<std::string> given;
    std::vector<bool> givenDestroyed;

private:
    std::shared_ptr<WorldMapSystem::AssetLoad::PrefabLoader> m_inner;
};

}  // namespace city_test
