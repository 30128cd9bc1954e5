// UIWidget's indexed slots: a bound component by number, null beyond the slots and once gone.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "util/ui_widget.h"

namespace {

TEST(UIWidget, GetAnswersTheBoundComponentOrNull) {
    engine::Player player;
    engine::GameObject* go = engine::GameObject::Create("tower");
    UIWidget* widget = go->AddComponent<UIWidget>();
    engine::GameObject* child = engine::GameObject::Create("hp");
    child->GetTransform()->SetParent(go->GetTransform(), false);
    // Bind answers the number of the slot it filled, counting from 0.
    EXPECT_EQ(widget->Bind(child->GetTransform()), 0);
    // Binding null still takes up a slot, so the numbers of later slots do not shift.
    EXPECT_EQ(widget->Bind(nullptr), 1);
    EXPECT_EQ(widget->Get(0), child->GetTransform());
    EXPECT_EQ(widget->Get(1), nullptr);
    // Slot 2 was never bound; a key past the end gives null like an empty slot.
    EXPECT_EQ(widget->Get(2), nullptr);
    EXPECT_THROW(widget->Get(-1), std::out_of_range) << "a negative key is a range error, never an over-read";
    engine::DestroyImmediate(child);
    // The slot does not keep its component alive: once the child is destroyed the slot remains and
    // answers null.
    EXPECT_EQ(widget->Get(0), nullptr);
    engine::DestroyImmediate(go);
}

}  // namespace
