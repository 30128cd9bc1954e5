#pragma once
// The tokens themselves: a hero's user token and a point's superposition token, which shows its
// effect on the hero standing on the point while it lasts.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class TokenInfo {
public:
    TokenInfo(std::int32_t id, std::int32_t level) : tokenId(id), tokenLevel(level) {}
    virtual ~TokenInfo() = default;

    std::int32_t tokenId = 0;
    std::int32_t tokenLevel = 0;
};

// Held by shared pointer: an effect that arrives after the token left its point still finds the
// token's flags and goes back to the pool.
class TokenInfoSP : public TokenInfo, public std::enable_shared_from_this<TokenInfoSP> {
public:
    TokenInfoSP(std::int32_t id, std::int32_t level, std::int32_t count = 1);

    // Shows the skill row's effect at t unless one is shown or on its way.
    void PlayEffect(engine::Transform* t);
    // Returns the effect to the pool, now or when it arrives.
    void DestroyEffect();
    // A shown effect (or a late one) back into its pool; null is ignored.
    void PoolEffect(engine::GameObject* go) const;

    std::int32_t superposition = 1;
    engine::Ref<engine::GameObject> token_effect;
    bool effect_loading = false;
    bool effect_destroyed = false;
    // The token's identity in trace lines, unique in the process.
    std::uint64_t hash = 0;

private:
    void OnEffect(engine::GameObject* go, engine::Transform* t);
    std::int32_t m_effectId = 0;  // the effect row of the shown or loading effect
};

// One point's tokens, in list order. An empty list stands for none.
using TokenList = std::vector<std::shared_ptr<TokenInfoSP>>;
