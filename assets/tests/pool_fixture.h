#pragma once
// A model pool on its own kept object over the scratch asset root, with a plain template "X" and
// an effect template "Arrow".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/pool_keys.h"
#include "assets/pool_manager.h"
#include "assets/tests/asset_fixture.h"
#include "platform/core/game_object.h"

namespace asset_test {

class PoolFixture : public AssetFixture {
protected:
    explicit PoolFixture(float timeScale = 1.0f) : AssetFixture(timeScale) {
        dir.Write("Assets/Art/Model/X.prefab", R"({"name": "X", "position": [1, 2, 3]})");
        dir.Write("Assets/Art/Model/Y.prefab", R"({"name": "Y"})");
        dir.Write("Assets/Art/Effect/Prefab/Arrow.prefab", R"({"name": "Arrow"})");
        dir.Write("Assets/Configs/EntityPath.txt",
                  "X=Assets/Art/Model/X.prefab\nY=Assets/Art/Model/Y.prefab\n");
        Reopen();
        pool = engine::GameObject::Create("PoolManager")->AddComponent<PoolManager>();
        bool read = false;
        pool->PreLoadEntityConfig(engine::Unowned([&read] { read = true; }));
        player.RunFrame();
        EXPECT_TRUE(read);
    }

    // Pops and runs a frame when the template still has to load.
    engine::GameObject* PopNow(const std::string& key, const std::string& variant = "",
                               eResCachePolicy policy = eResCachePolicy::SceneCache) {
        engine::GameObject* got = nullptr;
        bool called = false;
        pool->Pop(key, variant, engine::Unowned([&](engine::GameObject* go) {
                      got = go;
                      called = true;
                  }),
                  ReLoadClassify::TemporaryCache, policy);
        for (int i = 0; i < 3 && !called; ++i)
            player.RunFrame();
        EXPECT_TRUE(called) << key;
        return got;
    }

    PoolManager* pool = nullptr;
};

}  // namespace asset_test
