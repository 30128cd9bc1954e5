#pragma once
// The asset store as the table loader uses it: the resource manager's Load with its completion
// on the main thread, and the release of a loaded asset. AssetFolderTableLoader is the stand-in
// over a folder on disk until the asset layer registers the real store.

#include <functional>
#include <memory>
#include <string>

#include "platform/io/asset_folder.h"
#include "platform/io/text_asset.h"
#include "util/e_res_cache_policy.h"

class ITableAssetLoader {
public:
    // Null after a failed load; the store has logged why.
    using Callback = std::function<void(std::shared_ptr<const engine::TextAsset> asset)>;

    virtual ~ITableAssetLoader() = default;

    // Starts loading and returns; calls `callback` once on the main thread.
    virtual void Load(const std::string& path, Callback callback, eResCachePolicy cachePolicy) = 0;
    // Releases a loaded asset; null is ignored.
    virtual void UnLoadAsset(const std::shared_ptr<const engine::TextAsset>& asset) = 0;

protected:
    ITableAssetLoader() = default;
    ITableAssetLoader(const ITableAssetLoader&) = default;
    ITableAssetLoader& operator=(const ITableAssetLoader&) = default;
};

class AssetFolderTableLoader final : public ITableAssetLoader {
public:
    explicit AssetFolderTableLoader(engine::AssetFolder folder) : m_folder(std::move(folder)) {}

    // A failed load logs "资源加载失败  status ：<status>   errorMessage : <message>   assetName:<path>"
    // and calls back with null.
    void Load(const std::string& path, Callback callback, eResCachePolicy cachePolicy) override;
    // Nothing is cached, so the last holder dropping the asset frees it.
    void UnLoadAsset(const std::shared_ptr<const engine::TextAsset>&) override {}

    const engine::AssetFolder& Folder() const { return m_folder; }

private:
    engine::AssetFolder m_folder;
};
