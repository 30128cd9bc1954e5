#include "battle/units/fake_coroutine.h"

#include <algorithm>
#include <utility>

#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"

FakeCoroutine::FakeCoroutine(engine::MonoBehaviour* host) : mono(host) {
    RW_PATCH_CTOR(FakeCoroutine, host);
}

engine::CoroutineHandle FakeCoroutine::StartCoroutine(engine::Coroutine routine) {
    RW_PATCH_OVERLOAD(FakeCoroutine, StartCoroutine, 0, routine);
    engine::MonoBehaviour* host = mono.Get();
    if (!host || !host->GetGameObject() || !host->GetGameObject()->ActiveInHierarchy()) return {};
    engine::CoroutineHandle handle = host->StartCoroutine(std::move(routine));
    cors.push_back(handle);
    return handle;
}

engine::CoroutineHandle FakeCoroutine::StartCoroutine(const std::string& name, engine::Coroutine routine) {
    RW_PATCH_OVERLOAD(FakeCoroutine, StartCoroutine, 1, name, routine);
    engine::MonoBehaviour* host = mono.Get();
    if (!host || !host->GetGameObject() || !host->GetGameObject()->ActiveInHierarchy()) return {};
    engine::CoroutineHandle handle = host->StartCoroutine(std::move(routine));
    cors.push_back(handle);
    dic_cors[name] = handle;
    return handle;
}

void FakeCoroutine::StopCoroutine(const engine::CoroutineHandle& handle) {
    RW_PATCH_OVERLOAD(FakeCoroutine, StopCoroutine, 0, handle);
    if (auto it = std::find(cors.begin(), cors.end(), handle); it != cors.end()) cors.erase(it);
    if (engine::MonoBehaviour* host = mono.Get()) host->StopCoroutine(handle);
}

void FakeCoroutine::StopCoroutine(const std::string& name) {
    RW_PATCH_OVERLOAD(FakeCoroutine, StopCoroutine, 1, name);
    auto it = dic_cors.find(name);
    if (it == dic_cors.end()) return;
    const engine::CoroutineHandle handle = it->second;
    StopCoroutine(handle);
    dic_cors.erase(name);
}

void FakeCoroutine::StopAllCoroutines() {
    RW_PATCH(FakeCoroutine, StopAllCoroutines);
    if (engine::MonoBehaviour* host = mono.Get())
        for (const auto& handle : cors)
            if (handle.IsRunning()) host->StopCoroutine(handle);
    cors.clear();
    dic_cors.clear();
}
