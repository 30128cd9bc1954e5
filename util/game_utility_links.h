#pragma once
// What GameUtility reaches in the layers above the utilities: the boot entry's resource component,
// the Android host bridge and the asset system's unloading. Each layer installs its implementation
// at start-up; until then the base classes below serve: no resource version known, the read-write
// folder is the persistent data folder, and the exit and unload requests do nothing.
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

// The boot entry's resource component, as far as the version bookkeeping reads it.
class IGameResource {
public:
    virtual ~IGameResource() = default;
    // The version the component reports; 0 or less when it knows none.
    virtual std::int32_t InternalResourceVersion() const;
    // The folder the hot update writes to (the version list lives there).
    virtual std::string ReadWritePath() const;
};

// The bridge to the host application.
class IHostBridge {
public:
    virtual ~IHostBridge() = default;
    // Asks the host to end the process.
    virtual void KillApp();
    // SDKManager.ShowVibrator of the host's SDK manager; nothing without one.
    virtual void ShowVibrator(std::int32_t time, std::int32_t vibrationType, std::int32_t isVibration);
};

// The asset system's release of assets nothing refers to any more.
class IAssetUnloader {
public:
    virtual ~IAssetUnloader() = default;
    virtual void UnloadUnusedAssets();
};

class GameUtilityLinks {
public:
    GameUtilityLinks() = delete;

    // Null puts the stand-in back.
    static void SetResource(std::shared_ptr<IGameResource> resource);
    static void SetHostBridge(std::shared_ptr<IHostBridge> bridge);
    static void SetAssetUnloader(std::shared_ptr<IAssetUnloader> unloader);

    // Never null.
    static std::shared_ptr<IGameResource> Resource();
    static std::shared_ptr<IHostBridge> HostBridge();
    static std::shared_ptr<IAssetUnloader> AssetUnloader();
};
