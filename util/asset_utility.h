#pragma once
// The full asset path of every kind of asset from its short name: the folder layout of the art
// and data assets is fixed here and nowhere else. Each is one text format, with no check.

#include <string>
#include <string_view>

#include "util/log_value.h"

enum class ImageFormatType { png = 0, jpeg = 1 };

class AssetUtility {
public:
    AssetUtility() = delete;

    static std::string GetUIPrefabAsset(std::string_view assetName);
    static std::string GetUIAsset(std::string_view assetName);
    // jpeg: GetJpgAsset; any other value: GetUIAsset.
    static std::string GetUIImageAsset(std::string_view assetName, ImageFormatType type);
    static std::string GetJpgAsset(std::string_view assetName);
    static std::string GetAtlasAsset(std::string_view assetName);
    static std::string GetLuaAsset(std::string_view assetName);
    static std::string GetUILuaAsset(std::string_view assetName);
    // Any value in its text form; the name carries its own extension.
    static std::string GetMusicAsset(const LogValue& assetName);
    static std::string GetTableAsset(std::string_view assetName);
    static std::string GetServerTable(std::string_view assetName);
    static std::string GetServerSensitiveWords(std::string_view assetName);
    static std::string GetConfig(std::string_view assetName);
    static std::string GetPreLoadPrefab(std::string_view assetName);
    static std::string GetModelPrefabAsset(std::string_view assetName);
    static std::string GetEffectPrefabAsset(std::string_view assetName);
    static std::string GetAttachmentPrefabAsset(std::string_view assetName);
    static std::string GetDragonPrefabAsset(std::string_view assetName);
    static std::string GetModelTextrueAsset(std::string_view assetName);
    static std::string GetScenesAsset(std::string_view assetName);
    static std::string GetIFixAsset(std::string_view assetName);
    static std::string GetGridLoadPrefab(std::string_view assetName);
    static std::string GetUITempletePrefab(std::string_view assetName);
    static std::string GetEffectMat(std::string_view assetName);
    static std::string GetEffectAnim(std::string_view assetName);
};
