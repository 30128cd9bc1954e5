#pragma once
// Hands the utilities' seams to the asset layer at start-up: GameUtility's asset loader becomes
// ResourceManager::Load, and its unused-asset unload the resource component's; the engine's late
// atlas requests reach the facade.

void InstallAssetLinks();
