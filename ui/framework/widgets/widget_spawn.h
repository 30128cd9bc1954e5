#pragma once
// Widget copies under one parent: WidgetSpawn makes copies of a widget template and takes them
// back for reuse (returned copies wait inactive, oldest first, without limit); WidgetGroup grows
// a list of copies as the positions 1, 2, 3 ... are asked for.

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "foundation/base/delegate.h"
#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "util/ui_widget.h"

class ScriptBinder;

class WidgetSpawn : public engine::MonoBehaviour {
public:
    using SpawnCallback = Delegate<void(UIWidget*)>;

    WidgetSpawn() = default;
    WidgetSpawn(const WidgetSpawn& other) : engine::MonoBehaviour(other), prefab(other.prefab) {}

    // Tells the template's author when the template is missing or carries no UIWidget.
    void Awake() override;

    // The oldest returned widget (still inactive), else a new copy of the template under this
    // object keeping the template's local values. A missing template fails as Instantiate does.
    UIWidget* Get();
    // Loads the template at path (kept for good) and, when it arrives, calls callback with a new
    // copy under this object; the queue and the own template are not used. An empty path is
    // logged; a failed load, a spawner gone meanwhile or an asset that is no object make nothing.
    void Get(const std::string& path, SpawnCallback callback);
    // Deactivates the widget and queues it for reuse; a null widget is an argument error.
    void Return(UIWidget* widget);

    // The widget template (set on the spawner's template).
    engine::Ref<engine::GameObject> prefab;
    std::deque<engine::Ref<UIWidget>> queue;
};

class WidgetGroup : public engine::MonoBehaviour {
public:
    WidgetGroup() { list.reserve(4); }
    WidgetGroup(const WidgetGroup& other) : engine::MonoBehaviour(other), prefab(other.prefab) {
        list.reserve(4);
    }

    // Position index (1-based): past the copies made so far, one new copy is made and returned;
    // otherwise the copy at that position. 0 or below is a range error.
    UIWidget* get_Item(int index);
    UIWidget* operator[](int index) { return get_Item(index); }
    // Forgets the copies (their objects stay as they are).
    void ClearData();

    engine::Ref<engine::GameObject> prefab;
    std::vector<engine::Ref<UIWidget>> list;
};
