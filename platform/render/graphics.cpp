/*
 * Turns draw calls into records in two independent logs, one for blits and one for indirect draws,
 * each trimmed from the front once it passes its limit. Records are stamped with the frame count
 * at the call, so a reader can tell which frame a draw belongs to.
 */
#include "platform/render/graphics.h"

#include <span>
#include <stdexcept>

#include "platform/core/time.h"
#include "platform/render/camera.h"

namespace engine {
namespace {

std::deque<BlitRecord>& Log() {
    static std::deque<BlitRecord> log;
    return log;
}

std::deque<IndirectDrawRecord>& IndirectLog() {
    static std::deque<IndirectDrawRecord> log;
    return log;
}

}  // namespace

void Graphics::DrawMeshInstancedIndirect(const Mesh* mesh, int subMeshIndex, Material* material,
                                         Bounds bounds, const ComputeBuffer* argsBuffer, int argsOffset,
                                         bool castShadows, bool receiveShadows, int layer, Camera* camera) {
    if (!mesh || !material || !argsBuffer) return;
    // Tested before the cast to size_t below, which would turn -4 into a huge offset.
    if (argsOffset < 0) throw std::out_of_range("DrawMeshInstancedIndirect: negative argument offset");
    IndirectDrawRecord record;
    record.mesh = mesh;
    record.subMeshIndex = subMeshIndex;
    record.material = Ref<Material>(material);
    record.bounds = bounds;
    // Copies the arguments now, so later writes to the buffer do not alter the record. GetBytes
    // throws for a released buffer or when fewer than 20 bytes follow the offset; the log is not
    // yet touched then, so a failed draw leaves no entry.
    argsBuffer->GetBytes(static_cast<std::size_t>(argsOffset),
                         std::as_writable_bytes(std::span(record.args)));
    record.castShadows = castShadows;
    record.receiveShadows = receiveShadows;
    record.layer = layer;
    record.camera = Ref<Camera>(camera);
    record.frame = Time::FrameCount();
    std::deque<IndirectDrawRecord>& log = IndirectLog();
    log.push_back(record);
    while (log.size() > kIndirectDrawsKept)
        log.pop_front();
}

const std::deque<IndirectDrawRecord>& Graphics::IndirectDraws() {
    return IndirectLog();
}

void Graphics::ClearIndirectDraws() {
    IndirectLog().clear();
}

void Graphics::Blit(RenderTexture* source, RenderTexture* destination, Material* material, int pass) {
    std::deque<BlitRecord>& log = Log();
    // Null arguments are recorded rather than refused, as a null destination or material has a
    // meaning in a blit.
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
