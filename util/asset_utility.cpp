#include "util/asset_utility.h"

#include "foundation/patch/patch_hook.h"

namespace {

// One pattern, "{0}" replaced by the name.
std::string Fill(std::string_view before, std::string_view name, std::string_view after) {
    std::string path;
    path.reserve(before.size() + name.size() + after.size());
    path.append(before).append(name).append(after);
    return path;
}

}  // namespace

std::string AssetUtility::GetUIPrefabAsset(std::string_view assetName) {
    RW_PATCH_STATIC(AssetUtility, GetUIPrefabAsset, assetName);
    return Fill("Assets/Art/Prefab/UI/", assetName, ".prefab");
}

std::string AssetUtility::GetUIAsset(std::string_view assetName) {
    RW_PATCH_STATIC(AssetUtility, GetUIAsset, assetName);
    return Fill("Assets/Art/Atlas/", assetName, ".png");
}

std::string AssetUtility::GetUIImageAsset(std::string_view assetName, ImageFormatType type) {
    RW_PATCH_STATIC(AssetUtility, GetUIImageAsset, assetName, type);
    return type == ImageFormatType::jpeg ? GetJpgAsset(assetName) : GetUIAsset(assetName);
}

std::string AssetUtility::GetJpgAsset(std::string_view assetName) {
    RW_PATCH_STATIC(AssetUtility, GetJpgAsset, assetName);
    return Fill("Assets/Art/Atlas/", assetName, ".jpg");
}

std::string AssetUtility::GetAtlasAsset(std::string_view assetName) {
    RW_PATCH_STATIC(AssetUtility, GetAtlasAsset, assetName);
    return Fill("Assets/Art/SpriteAtlas/", assetName, ".spriteatlas");
}

std::string AssetUtility::GetLuaAsset(std::string_view assetName) {
    RW_PATCH_STATIC(AssetUtility, GetLuaAsset, assetName);
    return Fill("Assets/Lua/", assetName, ".lua");
}

std::string AssetUtility::GetUILuaAsset(std::string_view assetName) {
    RW_PATCH_STATIC(AssetUtility, GetUILuaAsset, assetName);
    return Fill("UI/", assetName, "");
}

std::string AssetUtility::GetMusicAsset(const LogValue& assetName) {
    RW_PATCH_STATIC(AssetUtility, GetMusicAsset, assetName);
    return Fill("Assets/Art/Music/", assetName.Text(), "");
}

std::string AssetUtility::GetTableAsset(std::string_view assetName) {
    RW_PATCH_STATIC(AssetUtility, GetTableAsset, assetName);
    return Fill("Assets/Art/TableAsset/", assetName, ".bytes");
}

std::string AssetUtility::GetServerTable(std::string_view assetName) {
    RW_PATCH_STATIC(AssetUtility, GetServerTable, assetName);
    return Fill("Table/", assetName, ".bin");
}

std::string AssetUtility::GetServerSensitiveWords(std::string_view assetName) {
    RW_PATCH_STATIC(AssetUtility, GetServerSensitiveWords, assetName);
    return Fill("Table/", assetName, ".txt");
}

std::string AssetUtility::GetConfig(std::string_view assetName) {
    RW_PATCH_STATIC(AssetUtility, GetConfig, assetName);
    return Fill("Assets/Configs/", assetName, ".txt");
}

std::string AssetUtility::GetPreLoadPrefab(std::string_view assetName) {
    RW_PATCH_STATIC(AssetUtility, GetPreLoadPrefab, assetName);
    return Fill("Assets/Art/Prefab/PreLoad/", assetName, ".prefab");
}

std::string AssetUtility::GetModelPrefabAsset(std::string_view assetName) {
    RW_PATCH_STATIC(AssetUtility, GetModelPrefabAsset, assetName);
    return Fill("Assets/Art/Prefab/Models/", assetName, ".prefab");
}

std::string AssetUtility::GetEffectPrefabAsset(std::string_view assetName) {
    RW_PATCH_STATIC(AssetUtility, GetEffectPrefabAsset, assetName);
    return Fill("Assets/Art/Effect/Prefab/", assetName, ".prefab");
}

std::string AssetUtility::GetAttachmentPrefabAsset(std::string_view assetName) {
    RW_PATCH_STATIC(AssetUtility, GetAttachmentPrefabAsset, assetName);
    return Fill("Assets/Art/Effect/Attachment/", assetName, ".prefab");
}

std::string AssetUtility::GetDragonPrefabAsset(std::string_view assetName) {
    RW_PATCH_STATIC(AssetUtility, GetDragonPrefabAsset, assetName);
    return Fill("Assets/Art/Prefab/DragonAnim/", assetName, ".prefab");
}

std::string AssetUtility::GetModelTextrueAsset(std::string_view assetName) {
    RW_PATCH_STATIC(AssetUtility, GetModelTextrueAsset, assetName);
    return Fill("Assets/Art/Texture/", assetName, ".png");
}

std::string AssetUtility::GetScenesAsset(std::string_view assetName) {
    RW_PATCH_STATIC(AssetUtility, GetScenesAsset, assetName);
    return Fill("Assets/Scenes/", assetName, ".vexa");
}

std::string AssetUtility::GetIFixAsset(std::string_view assetName) {
    RW_PATCH_STATIC(AssetUtility, GetIFixAsset, assetName);
    return Fill("Assets/Art/IFix/", assetName, ".bytes");
}

std::string AssetUtility::GetGridLoadPrefab(std::string_view assetName) {
    RW_PATCH_STATIC(AssetUtility, GetGridLoadPrefab, assetName);
    return Fill("Assets/Art/Prefab/Grid/", assetName, ".prefab");
}

std::string AssetUtility::GetUITempletePrefab(std::string_view assetName) {
    RW_PATCH_STATIC(AssetUtility, GetUITempletePrefab, assetName);
    return Fill("Assets/Art/Prefab/UITemplete/", assetName, ".prefab");
}

std::string AssetUtility::GetEffectMat(std::string_view assetName) {
    RW_PATCH_STATIC(AssetUtility, GetEffectMat, assetName);
    return Fill("Assets/Art/Effect/Materials/", assetName, ".mat");
}

std::string AssetUtility::GetEffectAnim(std::string_view assetName) {
    RW_PATCH_STATIC(AssetUtility, GetEffectAnim, assetName);
    return Fill("Assets/Art/Effect/Anim/", assetName, ".anim");
}
