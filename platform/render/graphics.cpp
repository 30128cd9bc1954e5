#include "platform/render/graphics.h"

#include "platform/core/time.h"

namespace engine {
namespace {

std::deque<BlitRecord>& Log() {
    static std::deque<BlitRecord> log;
    return log;
}

}  // namespace

void Graphics::Blit(RenderTexture* source, RenderTexture* destination, Material* material, int pass) {
    std::deque<BlitRecord>& log = Log();
    log.push_back({Ref<RenderTexture>(source), Ref<RenderTexture>(destination), Ref<Material>(material), pass,
                   Time::FrameCount()});
    while (log.size() > kBlitsKept)
        log.pop_front();
}

const std::deque<BlitRecord>& Graphics::Blits() {
    return Log();
}

void Graphics::ClearBlits() {
    Log().clear();
}

}  // namespace engine
