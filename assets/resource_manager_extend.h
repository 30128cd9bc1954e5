#pragma once
// Sets a UI image's sprite from a sprite path: from `dic` when the path was set before, else
// through the facade's awaitable load under PermanentCache. Every sprite set this way stays in
// `dic` for the life of the process (a failed load is kept as null). Main thread.

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/core/coroutine.h"
#include "platform/core/ref.h"
#include "platform/render/sprite.h"
#include "platform/ui/graphic.h"

class ResourceManagerExtend {
public:
    ResourceManagerExtend() = delete;

    // Returns at once; the load runs as a routine of the image. An empty path is logged and the
    // image keeps its sprite.
    static void Setsprite(engine::Image* image, const std::string& spritePath);

    static std::unordered_map<std::string, std::shared_ptr<engine::Sprite>>& dic();

private:
    static engine::Coroutine LoadAndSet(engine::Ref<engine::Image> image, std::string spritePath);
};
