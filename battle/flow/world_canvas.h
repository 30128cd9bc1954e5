#pragma once
// The component of the battle scene's world-space canvas that holds the unlock texts of the slots
// that are not open yet: texts made on demand from a template under one container, reused by
// their position in a call, each placed over its slot, whose trigger box takes the look of a slot
// with an unlock text. Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/patch/patch_hook.h"
#include "platform/core/ref.h"
#include "util/abs_com_mono.h"

class ScriptBinder;
namespace engine {
class GameObject;
class Text;
}  // namespace engine

class WorldCanvas : public AbsComMono {
public:
    static constexpr std::int32_t kUnlockTextLook = 6;

    static void BindScript(ScriptBinder& b);
    // The canvas, or null.
    static WorldCanvas* Instance() { return instance.Get(); }

    void Awake() override;
    void Start() override;

    void IsShowTextView(bool bShow);
    // The texts of one unlock stage: "<openLevel>关解锁" over every seat other than 0; texts past
    // the list, over seat 0 or over a seat beyond the grid's cells are hidden.
    void UpdateTextView(const std::vector<std::int32_t>& seatIdList, std::int32_t openLevel);
    // A level per seat: "<level><txt>", or "未解锁" for level 0 (also past a missing or shorter
    // level list). Without seats every text and the container are hidden.
    void UpdateSlotTextView(const std::optional<std::vector<std::int32_t>>& seatList,
                            const std::optional<std::vector<std::int32_t>>& openLvList,
                            const std::string& txt);

    static inline engine::Ref<WorldCanvas> instance;
    engine::Ref<engine::GameObject> textContainer;
    engine::Ref<engine::Text> textPrefab;
    std::vector<engine::Ref<engine::Text>> textList;
    bool isTextViewActive = true;

    RW_PATCH_BASE(WorldCanvas, AbsComMono, Awake, void());
    RW_PATCH_BASE(WorldCanvas, AbsComMono, Start, void());

private:
    // Text i over the seat with that content (made from the template when the list is shorter);
    // null when the seat has no slot template (the text then stays hidden).
    engine::Text* PlaceText(std::size_t i, std::int32_t seat, const std::string& content);
    void HideText(std::size_t i);
};
