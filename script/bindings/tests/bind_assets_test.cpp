// ResourceManager from Lua: a text asset loaded with a Lua callback, a missing one answered nil.
#include <memory>

#include "platform/core/player.h"
#include "platform/resource/resource_component.h"
#include "platform/testing/scratch_dir.h"
#include "script/bindings/tests/binding_fixture.h"
#include "util/game_entry.h"

namespace {

using bindings_test::Case;

// Loads text assets from Lua through a resource component rooted in a scratch directory. The
// fixture installs that component in GameEntry, the test starts one load that succeeds and one
// that finds nothing, and the player's frames carry both to their callbacks, whose globals are
// then compared.
class AssetsBindingTest : public bindings_test::BindingTest {
public:
    AssetsBindingTest() {
        ScriptBindings::BindAssets(env.Binder());
        assets.Write("Assets/Configs/Demo.txt", "hello assets");
        GameEntry::EnsureUpdateRunner();
        GameEntry::SetResource(
            std::make_shared<engine::ResourceComponent>(assets.Path(), engine::AssetFolder::ReadOn::Caller));
    }
    // GameEntry holds the component statically, so it is cleared here, before the scratch
    // directory it reads from is destroyed with the members.
    ~AssetsBindingTest() override { GameEntry::SetResource(nullptr); }

    engine::test::ScratchDir assets;
    engine::Player player;
};

TEST_F(AssetsBindingTest, LoadWithALuaCallback) {
    // missing starts as a string, so a final nil proves that the callback ran and was given nil.
    env.DoString(R"(
      calls, text, missing = 0, nil, 'not called'
      CS.ResourceManager.Load('Assets/Configs/Demo.txt', function(asset)
        calls = calls + 1
        text = asset.text
        CS.ResourceManager.UnLoadAsset(asset)
      end, 0)
      CS.ResourceManager.Load('Assets/Configs/Nowhere.txt', function(asset) missing = asset end, 0)
    )",
                 "load");
    for (int i = 0; i < 5; ++i)
        player.RunFrame();
    Run({
        {"calls", "1"},
        {"text", "hello assets"},
        {"missing", "nil"},
        {"CS.ResourceManager.SpriteNameOf('Assets/Art/Atlas/Hero/Head/h01.png')", "h01"},
        {"CS.ResourceManager.Load('x', 'not a function', 0)", "Load", true},
    });
}

}  // namespace
