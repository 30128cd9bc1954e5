/*
 * Passes a load on to the folder without using the cache policy, and logs a failure before the
 * caller hears of it.
 */
#include "config/table_asset_loader.h"

#include <utility>

#include "util/p.h"

void AssetFolderTableLoader::Load(const std::string& path, Callback callback, eResCachePolicy) {
    m_folder.Load(path, engine::Unowned([callback = std::move(callback)](engine::AssetLoadResult result) {
                      if (!result.Succeeded()) {
                          P::LogError("资源加载失败  status ：" +
                                      std::string(engine::AssetLoadStatusName(result.status)) +
                                      "   errorMessage : " + result.error + "   assetName:" + result.path);
                      }
                      // Reached after a failure too; calling an empty std::function would throw,
                      // hence the test.
                      if (callback) callback(std::move(result.asset));
                  }));
}
