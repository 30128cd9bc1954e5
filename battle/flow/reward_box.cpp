// GameCtrl: the stage's reward box, a pooled scene object placed in front of the controller,
// removed when a fight or another mode starts.

#include <memory>

#include "assets/pool_manager.h"
#include "battle/flow/flow_scripts.h"
#include "battle/flow/game_ctrl.h"
#include "config/data_manager_links.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "script/lua/script_binder.h"
#include "util/p.h"

// Asks the pool for the box and returns its world position. A position can be returned only when
// the pool answers before Pop returns; with a later answer the caller gets the zero vector, though
// the box is still placed and stored in boxAward once it arrives.
engine::Vector3 GameCtrl::AddBoxAward() {
    RW_PATCH(GameCtrl, AddBoxAward);
    PoolManager* pool = PoolManager::Instance.Get();
    // Set by the pool's answer: within this call when the box's template is cached.
    auto handedOver = std::make_shared<bool>(false);
    if (pool) {
        // The answer may come after this call has ended, so the callback holds a Ref and checks it
        // before touching the controller.
        engine::Ref<GameCtrl> self(this);
        pool->Pop("BoxAwardModel", engine::Unowned([self, handedOver](engine::GameObject* go) {
                      *handedOver = go != nullptr;
                      GameCtrl* ctrl = self.Get();
                      if (!go || !ctrl) return;
                      engine::Transform* t = go->GetTransform();
                      engine::Transform* own = ctrl->GetTransform();
                      t->SetParent(own->Parent(), false);
                      // The box's z follows the controller: with the controller at world z 10, the
                      // box gets local z 26 under the controller's parent.
                      t->SetLocalPosition(engine::Vector3{0.0f, 1.2f, own->Position().z + 16.0f});
                      go->SetActive(true);
                      ctrl->boxAward = go;
                  }),
                  ReLoadClassify::TemporaryCache, eResCachePolicy::SceneCache);
    }
    // Reached with no pool, with a null answer and with an answer still pending.
    if (!*handedOver) {
        P::LogError("尚未缓存数据，有问题！！！");
        return engine::Vector3{};
    }
    engine::GameObject* box = boxAward.Get();
    return box ? box->GetTransform()->Position() : engine::Vector3{};
}

// Destroys the box at once instead of returning it to the pool; without a box the call just clears
// the reference.
void GameCtrl::DelBoxAward() {
    RW_PATCH(GameCtrl, DelBoxAward);
    if (engine::GameObject* box = boxAward.Get()) engine::Object::DestroyImmediate(box);
    boxAward = nullptr;
}

void BindNewSkinAndBoxScripts(ScriptBinder& b) {
    b.Class<GameCtrl>()
        .Property("newSkinInfo", [](GameCtrl& self) { return self.newSkinInfo(); })
        .Method("UpdateNewSkinActiveInfo", &GameCtrl::UpdateNewSkinActiveInfo)
        .Method("NewSkinInfo", &GameCtrl::NewSkinInfo)
        .Method("AddBoxAward", &GameCtrl::AddBoxAward)
        .Method("DelBoxAward", &GameCtrl::DelBoxAward);
}
