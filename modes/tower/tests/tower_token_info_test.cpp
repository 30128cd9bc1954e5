// A point token's effect: shown once on the hero, pooled when the token goes, and pooled on
// arrival when the token went while it loaded; a standing hero's tokens.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "assets/pool_manager.h"
#include "battle/flow/tests/over_fixture.h"
#include "battle/units/i_presentation_links.h"
#include "config/generated/records/effect.h"
#include "modes/tower/tests/tower_token_fixture.h"
#include "modes/tower/tower_ling_pai_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "util/asset_utility.h"

namespace {

using TLM = TowerLingPaiManager;
using TDM = TowerDefenseManager;

// Effect requests kept until the test lets them arrive.
struct EffectSpy : IPresentationLinks {
    void ShowEffectNoAutoRecycleAt(std::int32_t effectId, engine::Transform* caster,
                                   engine::Transform* target,
                                   std::function<void(engine::GameObject*)> callback) override {
        // Stores the callback without calling it, so a token stays in its loading state until the
        // test calls arrive, with an object for success or null for a failed load.
        requests.push_back({effectId, caster, target, std::move(callback)});
    }
    struct Request {
        std::int32_t id;
        engine::Transform* caster;
        engine::Transform* target;
        std::function<void(engine::GameObject*)> arrive;
    };
    std::vector<Request> requests;
};

// Sets up the three ways a token lookup can end: token 5 has a skill with an effect, token 6 a
// skill whose effect id is 0, and token 7 no level row at all. Effects are requested from the spy
// and given back to a real pool.
class TokenInfoSPTest : public tower_test::TokenFixture {
protected:
    TokenInfoSPTest() {
        BattleLinks::SetPresentation(effects);
        pool = engine::GameObject::Create("PoolManager")->AddComponent<PoolManager>();
        // The pool is reached through this static pointer, so it is set before a token can give an
        // effect back and cleared again in the destructor.
        PoolManager::Instance = pool;
        auto list = std::make_shared<DataIndex::RowList<::effect>>();
        auto row = std::make_unique<::effect>();
        // Joins the id in the skill row to the prefab name; Pooled builds its key from the same
        // name, so the two must stay equal.
        row->Id = kEffect;
        row->name = "Eff_Buff_Burn";
        list->push_back(std::move(row));
        Use(dm.effectData, DataIndex::BoundList<::effect>(list));
        Level1(5, 1, 50);
        // The pointer stays good although another skill row is added below, because rows are
        // allocated one by one.
        burn = &Skill(50);
        burn->effectid = kEffect;
        Level1(6, 1, 60);  // a skill without an effect
        Skill(60).effectid = 0;
    }
    ~TokenInfoSPTest() override {
        // Drops the global link to the spy, so no later test sends its requests to this one.
        BattleLinks::SetPresentation(nullptr);
        PoolManager::Instance = nullptr;
    }
    std::size_t Pooled() const {
        // Counts the objects kept under this one prefab's key, so a rise by one means the effect
        // went back to the right place.
        return pool->PooledCount(PoolManager::KeyHash(AssetUtility::GetEffectPrefabAsset("Eff_Buff_Burn")));
    }

    static constexpr std::int32_t kEffect = 9301;
    std::shared_ptr<EffectSpy> effects = std::make_shared<EffectSpy>();
    PoolManager* pool = nullptr;
    TowerDefenseLingPaiSkill* burn = nullptr;  // token 5's skill, with the effect
    engine::Transform* at = engine::GameObject::Create("hero")->GetTransform();
};

TEST_F(TokenInfoSPTest, AnEffectIsShownOnceAndPooledWhenTheTokenGoes) {
    auto token = std::make_shared<TokenInfoSP>(5, 1, 2);
    token->PlayEffect(at);
    token->PlayEffect(at);  // on its way: no second request
    ASSERT_EQ(effects->requests.size(), 1u);
    EXPECT_EQ(effects->requests[0].id, kEffect);
    EXPECT_EQ(effects->requests[0].caster, at);
    EXPECT_EQ(effects->requests[0].target, at);
    EXPECT_TRUE(token->effect_loading);

    engine::GameObject* fx = engine::GameObject::Create("fx");
    // The arrival ends the loading state and stores the object. From here token_effect, and no
    // longer effect_loading, is what holds back a further request.
    effects->requests[0].arrive(fx);
    EXPECT_FALSE(token->effect_loading);
    EXPECT_EQ(token->token_effect.Get(), fx);
    token->PlayEffect(at);  // shown: no second request
    EXPECT_EQ(effects->requests.size(), 1u);

    // The effect is handed to the pool, not destroyed, and the token forgets it, so a later
    // PlayEffect has to ask anew.
    token->DestroyEffect();
    EXPECT_EQ(token->token_effect.Get(), nullptr);
    EXPECT_EQ(Pooled(), 1u);
    // Shown again after a removal: a new request.
    token->PlayEffect(at);
    // The mark of a removed effect has to be down again, since an effect that arrives for a
    // removed token goes straight to the pool.
    EXPECT_FALSE(token->effect_destroyed);
    EXPECT_EQ(effects->requests.size(), 2u);
}

TEST_F(TokenInfoSPTest, RemovingATokenWhoseEffectIsLoadingPoolsTheEffectWhenItArrives) {
    // Makes token lists for one point, whose index is 0; the calls below name that index first.
    TLM::InitTokens(1);
    TLM::AddToken(0, 5, 1, 1);
    TLM::GetSPTokens(0)->front()->PlayEffect(at);
    ASSERT_EQ(effects->requests.size(), 1u);
    // The token leaves the list while its request is still open. The spy holds the callback, so
    // the arrival can still be handled after the removal.
    ASSERT_TRUE(TLM::RemoveToken(0, 5, 1));
    EXPECT_TRUE(TLM::GetSPTokens(0)->empty());
    // Nothing has arrived, so there is nothing to pool yet. Once fx comes it must be pooled and
    // switched off instead of appearing on a hero that lost the token.
    EXPECT_EQ(Pooled(), 0u);
    engine::GameObject* fx = engine::GameObject::Create("fx");
    effects->requests[0].arrive(fx);
    EXPECT_EQ(Pooled(), 1u);
    EXPECT_FALSE(fx->ActiveSelf());
}

TEST_F(TokenInfoSPTest, NoEffectWithoutASkillRowOrAnEffectIdAndAFailedLoadEndsTheWait) {
    // 6 fails at the effect id of 0 and 7 at the missing level row. In both cases effect_loading
    // has to stay false, or the token would wait for an effect nobody requested.
    for (std::int32_t id : {6, 7}) {
        auto shared = std::make_shared<TokenInfoSP>(id, 1, 1);
        shared->PlayEffect(at);
        EXPECT_FALSE(shared->effect_loading);
    }
    EXPECT_TRUE(effects->requests.empty());
    auto token = std::make_shared<TokenInfoSP>(5, 1, 1);
    token->PlayEffect(at);
    // A null object means the load failed. It must end the wait, since a token still marked as
    // loading would ignore the second PlayEffect.
    effects->requests[0].arrive(nullptr);
    EXPECT_FALSE(token->effect_loading);
    token->PlayEffect(at);
    EXPECT_EQ(effects->requests.size(), 2u);
}

template <class Sig>
using Hook = over_test::Hook<Sig>;

// A hero standing on a point: its tower attributes carry its user token and the point's tokens,
// and the point's token shows its effect on it.
class TowerHeroTokenTest : public TokenInfoSPTest {
protected:
    TowerHeroTokenTest() {
        Synthesis({[](TDSynthesis&) {}}, {[](TDSynthesis&) {}});
        TDM::dic_card_id[1001] = 1;
        // The same index that AddToken is given below, so the hero on this point receives that
        // token.
        point->SetIndex(0);
    }
    ::Hero::AttrTable base{{AttrEnum::attBase, 100.0f}};
    // Refills the table with attack 100 each time the base assembly runs, so token bonuses start
    // from a known value and not from an earlier result.
    Hook<void(::Hero*)> assembly{"Hero", "UpdateFightAttrs", 0,
                                 [this](::Hero* h) { *h->dictAttrsInitData = base; }};
    std::unique_ptr<TowerPoint> point = Point(TDefenseNodeType::Obstruct, -1);
};

TEST_F(TowerHeroTokenTest, UpdateTokensAppliesBothPassesAndShowsThePointsEffects) {
    Token(7);
    Level1(7, 1, 70);
    // The two tokens keep their pairs in different fields: the hero's own token is read from
    // effect, the point's token from sparam.
    Skill(70).effect = tower_test::Pairs({{kFactor, 0.1f}});
    burn->sparam = tower_test::Pairs({{kFactor, 0.2f}});
    // Gives the hero row 1001 token 7 at level 1 as its user token, which applies before a point
    // token exists: 100 * 1.1 = 110.
    TLM::LoadUserData({TowerSlotData(1001, 7, 1)});
    TLM::InitTokens(1);
    TowerHero* hero = Hero("h", TowerRow(1001));
    point->PlaceHero(hero, false, false);
    hero->UpdateFightAttrs();
    EXPECT_FLOAT_EQ((*hero->dictAttrsInitData)[AttrEnum::attBase], 110.0f);
    ASSERT_TRUE(TLM::AddToken(0, 5, 1, 1));
    hero->UpdateTokens(true);
    // 100 * 1.1 * 1.2 = 132, so the passes multiply; adding the factors first would give 130. It
    // also shows that the user token is not applied again on top of the earlier 110, which would
    // give 145.2.
    EXPECT_FLOAT_EQ((*hero->dictAttrsInitData)[AttrEnum::attBase], 132.0f);
    ASSERT_EQ(effects->requests.size(), 1u);
    // The effect is asked for on the hero's own transform, and only once: the user token's skill
    // has no effect id.
    EXPECT_EQ(effects->requests[0].caster, hero->Transform());
}

}  // namespace
