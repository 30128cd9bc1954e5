// ResourceManager and the text asset as the scripts use them.
#include <string>
#include <string_view>

#include "assets/resource_manager.h"
#include "platform/io/text_asset.h"
#include "script/bindings/script_bindings.h"
#include "script/lua/script_binder.h"

namespace ScriptBindings {

// Member names are plain strings that scripts look up at run time, so renaming one here compiles
// cleanly and breaks only when a script reaches for it.
void BindAssets(ScriptBinder& b) {
    using ScriptLoaded = Delegate<void(engine::Object*)>;
    // Only a getter is given. It returns a std::string by value, so the result does not point into
    // the asset's own text.
    b.Class<engine::TextAsset>().Base<engine::Object>().Property(
        "text", [](engine::TextAsset& a) { return std::string(a.Text()); });

    // Only static members are bound, so scripts call these on the class and need no instance.
    b.Class<ResourceManager>()
        // callback(asset), asset nil when the load failed; cachePolicy as eResCachePolicy's number.
        .Static("Load",
                [](const std::string& path, ScriptLoaded callback, eResCachePolicy cachePolicy) {
                    // The lambda captures the delegate by value, so it stays valid if the load
                    // finishes after this call has returned. The check lets a script load without
                    // a callback; a null asset is still passed on, as that is how the script
                    // learns of a failure.
                    ResourceManager::Load(path, engine::Unowned([callback](engine::Object* asset) {
                                              if (callback) callback(asset);
                                          }),
                                          cachePolicy);
                })
        .Static("UnLoadAsset", &ResourceManager::UnLoadAsset)
        .Static("UnloadAssetResource", &ResourceManager::UnloadAssetResource)
        .Static("CheckAssetReadyByName", &ResourceManager::CheckAssetReadyByName)
        .Static("SpriteAtlasPath", &ResourceManager::SpriteAtlasPath)
        .Static("SpriteNameOf", &ResourceManager::SpriteNameOf)
        .StaticField("IsFirstCache", &ResourceManager::IsFirstCache)
        .StaticField("IsWaitLoader", &ResourceManager::IsWaitLoader)
        .StaticField("IsMemoryUnload", &ResourceManager::IsMemoryUnload);
    // Gives scripts names for the numbers that Load takes as its policy. A new enumerator stays
    // unnamed in Lua until it is added here.
    b.Enum<eResCachePolicy>({{"NoCache", eResCachePolicy::NoCache},
                             {"PermanentCache", eResCachePolicy::PermanentCache},
                             {"SceneCache", eResCachePolicy::SceneCache},
                             {"ReferenceCache", eResCachePolicy::ReferenceCache},
                             {"UIWindow", eResCachePolicy::UIWindow},
                             {"None", eResCachePolicy::None}});
}

}  // namespace ScriptBindings
