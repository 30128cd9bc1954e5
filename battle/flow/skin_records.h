#pragma once
// The records with which the enemy spawner swaps the skins of enemy models: one cache entry per
// texture or material asset path (the loaded asset, its loading state and who waits for it), and
// one pending change per material or renderer (the path it should show last). Waiting lists and
// pending changes are keyed by the object's identity (its instance id), never a hash code.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"

enum class ChangeSkinState : std::int32_t { Noload = 0, Loading = 1, Loaded = 2 };

struct SkinTexture {
    std::shared_ptr<engine::Texture2D> texture;
    ChangeSkinState state = ChangeSkinState::Noload;
    std::vector<std::int32_t> hashCodes;  // instance ids of the materials waiting
};

struct SkinMaterial {
    std::shared_ptr<engine::Material> material;
    ChangeSkinState state = ChangeSkinState::Noload;
    std::vector<std::int32_t> hashCodes;  // instance ids of the renderers waiting
};

struct ChangeSkinMaterial {
    engine::Ref<engine::SkinnedMeshRenderer> renderer;
    std::string lastKey;
    bool isCopyMaterial = false;
};

struct ChangeSkinTexture {
    std::weak_ptr<engine::Material> material;
    std::string lastKey;
};
