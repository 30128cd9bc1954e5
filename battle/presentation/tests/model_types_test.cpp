// The model components as templates name them: each class is known by its name once the
// presentation has started, and a template listing them all builds with one of each.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "battle/presentation/animation_instancing.h"
#include "battle/presentation/animation_speed_state.h"
#include "battle/presentation/breakthrough_effect_controller.h"
#include "battle/presentation/dissolve_effect_controller.h"
#include "battle/presentation/enemy_animator_event.h"
#include "battle/presentation/ex_sprite_shader_paramer.h"
#include "battle/presentation/frame_anim.h"
#include "battle/presentation/model_delay_scale_controller.h"
#include "battle/presentation/model_enter_anim_partical_info.h"
#include "battle/presentation/model_shape_controller.h"
#include "battle/presentation/model_vertex_zoom.h"
#include "battle/presentation/player_animator_event.h"
#include "battle/presentation/tests/presentation_fixture.h"
#include "platform/resource/asset_decoder.h"
#include "platform/types/component_types.h"

namespace presentation_test {
namespace {

// The base fixture calls BattlePresentation::Startup in its constructor, so the names can be
// looked up from the first line of a test.
class ModelTypesTest : public PresentationFixture {};

// A type_info cannot be copied, so the row keeps a reference. It stays valid because type_info
// objects live until the program ends.
struct NamedModelType {
    const char* name;
    const std::type_info& type;
};

// Built on the first call and shared by both loops of the test. Each class may appear only once,
// since a second row would put two of it on the object and break the count of one.
// AnimationInstancing and MaterialPackage are listed without their namespace.
const std::vector<NamedModelType>& ModelTypeNames() {
    static const std::vector<NamedModelType> names{
        {"DissolveEffectController", typeid(DissolveEffectController)},
        {"FrameAnim", typeid(FrameAnim)},
        {"ExSpriteShaderParamer", typeid(ExSpriteShaderParamer)},
        {"BreakthroughEffectController", typeid(BreakthroughEffectController)},
        {"ModelShapeController", typeid(ModelShapeController)},
        {"ModelVertexZoom", typeid(ModelVertexZoom)},
        {"ModelDelayScaleController", typeid(ModelDelayScaleController)},
        {"ModelEnterAnimParticalInfo", typeid(ModelEnterAnimParticalInfo)},
        {"PlayerAnimatorEvent", typeid(PlayerAnimatorEvent)},
        {"EnemyAnimatorEvent", typeid(EnemyAnimatorEvent)},
        {"AnimationSpeedState", typeid(AnimationSpeedState)},
        {"AnimationInstancing", typeid(AnimationInstancing::AnimationInstancing)},
        {"MaterialPackage", typeid(AnimationInstancing::MaterialPackage)},
    };
    return names;
}

TEST_F(ModelTypesTest, TemplatesNameTheModelComponentsByTheirClasses) {
    engine::resource_detail::TemplateNode node;
    node.name = "Hero_Template";
    for (const NamedModelType& n : ModelTypeNames()) {
        const engine::ComponentTypes::Entry* entry = engine::ComponentTypes::Find(n.name);
        // ASSERT ends the test here, before the null entry would be dereferenced on the next line.
        ASSERT_NE(entry, nullptr) << n.name;
        EXPECT_EQ(*entry->type, n.type) << n.name;
        engine::resource_detail::TemplateComponent c;
        c.type = n.name;
        node.components.push_back(c);
    }
    engine::GameObject* go = engine::resource_detail::BuildTemplate(node, nullptr);
    ASSERT_NE(go, nullptr);
    // Asking for the base type returns every component on the object, which can include ones the
    // template did not list. The check below therefore counts per class and not in total.
    const std::vector<engine::Component*> components = go->GetComponents<engine::Component>();
    for (const NamedModelType& n : ModelTypeNames()) {
        std::size_t found = 0;
        // typeid of the dereferenced pointer gives the object's real class, so a derived class
        // does not count as its base. Each match adds 1.
        for (const engine::Component* c : components)
            found += typeid(*c) == n.type;
        EXPECT_EQ(found, 1u) << n.name;
    }
    // No frame runs in this test, so the object is destroyed at once, before the fixture's
    // destructor resets the presentation.
    engine::Object::DestroyImmediate(go);
}

}  // namespace
}  // namespace presentation_test
