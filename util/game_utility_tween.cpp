// The tweens GameUtility starts for the game layer, on platform/tween.
#include <utility>

#include "foundation/patch/patch_hook.h"
#include "platform/core/transform.h"
#include "platform/tween/ease.h"
#include "platform/tween/shortcuts.h"
#include "util/game_utility.h"

void GameUtility::DoMove(engine::Ref<engine::Transform> tran, engine::Vector3 endValue, float duration,
                         bool isLocal, std::function<void()> callback) {
    RW_PATCH_STATIC(GameUtility, DoMove, tran, endValue, duration, isLocal, callback);
    engine::Transform* node = tran.Get();
    if (!node) return;
    auto tween =
        isLocal ? engine::DOLocalMove(node, endValue, duration) : engine::DOMove(node, endValue, duration);
    if (!tween) return;
    if (isLocal) tween->SetEase(engine::Ease::Linear);
    if (callback) tween->OnComplete(std::move(callback));
}
