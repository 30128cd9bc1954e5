/*
 * Keeps a process-wide list of counted templates and the attachments that hold each one in use. An
 * attachment enters its counter when constructed and leaves it in OnDestroy; the delayed routine
 * then unloads the templates whose counters have no attachments. The list owns the counters, while
 * counters and attachments point at each other with raw pointers.
 */
#include "assets/asset_instance.h"

#include <fmt/format.h>
#include <algorithm>
#include <exception>

#include "foundation/patch/patch_hook.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/resource/resource_component.h"
#include "platform/resource/resources.h"
#include "util/game_entry.h"

AssetInstance::ObjectAttach::ObjectAttach(AssetCounter* counter, engine::GameObject* instance)
    : asset(counter), go(instance) {
    RW_PATCH_CTOR(ObjectAttach, counter, instance);
    // The counter keeps this raw pointer, so OnDestroy has to run before the attachment's memory
    // goes.
    if (asset) asset->list_attachs.push_back(this);
}

void AssetInstance::ObjectAttach::OnDestroy() {
    RW_PATCH(ObjectAttach, OnDestroy);
    if (!asset) return;
    auto& attachs = asset->list_attachs;
    attachs.erase(std::remove(attachs.begin(), attachs.end(), this), attachs.end());
    // A counter whose template still exists stays listed even with no attachments, which leaves
    // its unloading to the delayed routine.
    if (!asset->asset) {
        auto& counters = list_count();
        counters.erase(
            std::remove_if(counters.begin(), counters.end(),
                           [this](const std::unique_ptr<AssetCounter>& c) { return c.get() == asset; }),
            counters.end());
    }
    // The counter may just have been freed by the erase. Clearing the pointer also makes a second
    // OnDestroy return early.
    asset = nullptr;
}

std::vector<std::unique_ptr<AssetInstance::AssetCounter>>& AssetInstance::list_count() {
    static std::vector<std::unique_ptr<AssetCounter>> list;
    return list;
}

void AssetInstance::Attach(engine::GameObject* asset, engine::GameObject* go) {
    RW_PATCH_STATIC(AssetInstance, Attach, asset, go);
}

void AssetInstance::UnloadUnusedAsset() {
    RW_PATCH_STATIC(AssetInstance, UnloadUnusedAsset);
}

engine::Coroutine AssetInstance::UnloadUnusedAssetDelay(float delay) {
    auto first = engine::WaitForSeconds(delay);
    co_await first;
    auto& counters = list_count();
    engine::Debug::Log(fmt::format("AssetInstance UnloadUnusedAsset Start={}", counters.size()));
    // Walking backwards keeps the erases harmless to the index: with three counters, erasing 1
    // moves 2 into its place, and the next one looked at is 0.
    for (std::size_t i = counters.size(); i-- > 0;) {
        AssetCounter& counter = *counters[i];
        engine::GameObject* asset = counter.asset.Get();
        if (!asset) {
            counters.erase(counters.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // Copied, because the name is still logged after the template has been unloaded.
        const std::string name = asset->Name();
        engine::Debug::Log(
            fmt::format("AssetInstance Check Use Count[{}]={}", name, counter.list_attachs.size()));
        if (!counter.list_attachs.empty()) continue;
        // Ends the life of `counter`; from here on only `asset` and `name` may be used.
        counters.erase(counters.begin() + static_cast<std::ptrdiff_t>(i));
        engine::Debug::Log(fmt::format("AssetInstance UnloadUnusedAsset Asset={}", name));
        // A failed unload is logged and the loop goes on, so the remaining counters and the two
        // later stages still run.
        try {
            if (auto* resource = GameEntry::Resource()) resource->UnloadAsset(asset);
            engine::Debug::Log(fmt::format("AssetInstance UnloadUnusedAsset Sucess={}", name));
        } catch (const std::exception& e) {
            engine::Debug::Log(
                fmt::format("AssetInstance UnloadUnusedAsset Fail={},Exception={}", name, e.what()));
        }
    }
    engine::Debug::Log(fmt::format("AssetInstance UnloadUnusedAsset Over={}", counters.size()));
    auto second = engine::WaitForSeconds(delay);
    co_await second;
    engine::Resources::UnloadUnusedAssets();
    auto third = engine::WaitForSeconds(delay);
    co_await third;
    engine::GC::Collect();
}
