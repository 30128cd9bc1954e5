#include "platform/ui/pointer_input_module.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/execute_events.h"
#include "platform/ui/graphic.h"

namespace engine {
namespace {

// The pointer's press was set: the object it had becomes the last press.
void PointerInputSetPress(PointerEventData& data, GameObject* press) {
    if (data.pointerPress.Get() == press) return;
    data.lastPress = data.pointerPress;
    data.pointerPress = press;
}

// The press is over: the press is let go and a running drag ends.
void PointerInputEndPress(PointerEventData& data) {
    data.eligibleForClick = false;
    PointerInputSetPress(data, nullptr);
    data.rawPointerPress = nullptr;
    if (GameObject* drag = data.pointerDrag.Get(); drag && data.dragging)
        ExecuteEvents::Execute(drag, data, ExecuteEvents::endDragHandler);
    data.dragging = false;
    data.pointerDrag = nullptr;
}

bool PointerInputShouldStartDrag(const PointerEventData& data) {
    if (!data.useDragThreshold) return true;
    const Vector2 moved = data.pressPosition - data.position;
    const auto threshold = static_cast<float>(EventSystem::PixelDragThreshold());
    return moved.x * moved.x + moved.y * moved.y >= threshold * threshold;
}

// The nearest object both are in (themselves included); null when they share none.
GameObject* PointerInputCommonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    for (Transform* ta = a->GetTransform(); ta; ta = ta->Parent())
        for (Transform* tb = b->GetTransform(); tb; tb = tb->Parent())
            if (ta == tb) return ta->GetGameObject();
    return nullptr;
}

}  // namespace

// Nothing left for Cancel to let go or clear: no press, drag or hover, no camera of the entered
// object (a finger gone since an earlier frame was cancelled then, and stays so unless its record
// was changed since).
bool PointerInputModule::PointerInputLetGo(const Pointer& pointer) {
    const PointerEventData& data = pointer.data;
    return !data.pointerPress && !data.rawPointerPress && !data.pointerDrag && !data.pointerEnter &&
           data.hovered.empty() && !data.eligibleForClick && !data.dragging && !pointer.enterCamera &&
           !data.enterEventCamera;
}

PointerInputModule::PointerInputModule() {
    Input::Attach();
}

PointerEventData* PointerInputModule::FindPointer(int pointerId) {
    auto it = m_pointers.find(pointerId);
    return it == m_pointers.end() ? nullptr : &it->second->data;
}

PointerInputModule::Pointer& PointerInputModule::GetPointer(int pointerId, bool& created) {
    auto& slot = m_pointers[pointerId];
    created = !slot;
    if (created) {
        slot = std::make_unique<Pointer>();
        slot->data.pointerId = pointerId;
    }
    // Cameras may have gone since the last frame.
    slot->data.pressEventCamera = slot->pressCamera.Get();
    slot->data.enterEventCamera = slot->enterCamera.Get();
    return *slot;
}

void PointerInputModule::BeginFrame() {
    const bool used = SendUpdateSelected();
    ProcessPointers();
    if (!used) SendSubmit();
}

void PointerInputModule::ProcessPointers() {
    ProcessTouches();
    if (Input::TouchCount() == 0 && Input::MousePresent()) ProcessMouse();
}

void PointerInputModule::Raycast(Pointer& pointer) {
    PointerEventData& data = pointer.data;
    Graphic* hit = EventSystem::RaycastTopmost(data.position);
    RaycastResult result;
    Camera* camera = nullptr;
    if (hit) {
        result.gameObject = hit->GetGameObject();
        result.screenPosition = data.position;
        result.worldPosition = hit->GetTransform()->Position();
        if (const Canvas* canvas = hit->GetCanvas()) camera = canvas->EventCamera();
    }
    data.pointerCurrentRaycast = result;
    pointer.currentCamera = camera;
}

void PointerInputModule::ProcessTouches() {
    for (auto& [id, pointer] : m_pointers)
        pointer->seen = false;
    for (int i = 0, n = Input::TouchCount(); i < n; ++i) {
        const Touch touch = Input::GetTouch(i);
        const bool pressed = touch.phase == TouchPhase::Began;
        const bool canceled = touch.phase == TouchPhase::Canceled;
        const bool released = touch.phase == TouchPhase::Ended || canceled;
        bool created = false;
        Pointer& pointer = GetPointer(touch.fingerId, created);
        pointer.seen = true;
        PointerEventData& data = pointer.data;
        data.Reset();
        data.button = PointerEventData::InputButton::Left;
        data.delta = pressed || created ? Vector2::Zero() : touch.position - data.position;
        data.position = touch.position;
        Raycast(pointer);
        // A finger that began again without ending first.
        if (pressed && (data.pointerPress || data.pointerDrag || data.pointerEnter)) Cancel(pointer);
        ProcessPress(pointer, pressed, released, true, canceled);
        if (!released) {
            ProcessMove(pointer);
            ProcessDrag(pointer);
        }
    }
    for (auto& [id, pointer] : m_pointers)
        if (id >= 0 && !pointer->seen && !PointerInputLetGo(*pointer)) Cancel(*pointer);
}

void PointerInputModule::ProcessMouse() {
    const Vector3 mouse = Input::MousePosition();
    const Vector2 position{mouse.x, mouse.y};
    static constexpr int kIds[3] = {kMouseLeftId, kMouseRightId, kMouseMiddleId};
    Pointer* buttons[3] = {};
    for (int b = 0; b < 3; ++b) {
        bool created = false;
        Pointer& pointer = GetPointer(kIds[b], created);
        PointerEventData& data = pointer.data;
        data.Reset();
        data.button = static_cast<PointerEventData::InputButton>(b);
        data.delta = created ? Vector2::Zero() : position - data.position;
        data.position = position;
        buttons[b] = &pointer;
    }
    Raycast(*buttons[0]);
    for (int b = 1; b < 3; ++b) {
        buttons[b]->data.pointerCurrentRaycast = buttons[0]->data.pointerCurrentRaycast;
        buttons[b]->currentCamera = buttons[0]->currentCamera;
    }
    for (int b = 0; b < 3; ++b) {
        ProcessPress(*buttons[b], Input::GetMouseButtonDown(b), Input::GetMouseButtonUp(b), false, false);
        if (b == 0) ProcessMove(*buttons[b]);
        ProcessDrag(*buttons[b]);
    }
}

void PointerInputModule::ProcessPress(Pointer& pointer, bool pressed, bool released, bool touch,
                                      bool canceled) {
    PointerEventData& data = pointer.data;
    GameObject* over = data.pointerCurrentRaycast.gameObject.Get();
    if (pressed) {
        data.eligibleForClick = true;
        data.delta = Vector2::Zero();
        data.dragging = false;
        data.useDragThreshold = true;
        data.pressPosition = data.position;
        data.pointerPressRaycast = data.pointerCurrentRaycast;
        pointer.pressCamera = pointer.currentCamera;
        data.pressEventCamera = pointer.pressCamera.Get();

        GameObject* selectable = ExecuteEvents::GetEventHandler<ISelectHandler>(over);
        if (selectable != EventSystem::CurrentSelectedGameObject())
            EventSystem::SetSelectedGameObject(nullptr, data);

        if (touch && data.pointerEnter.Get() != over) HandlePointerExitAndEnter(pointer, over);

        GameObject* pressedObject =
            ExecuteEvents::ExecuteHierarchy(over, data, ExecuteEvents::pointerDownHandler);
        if (!pressedObject) pressedObject = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
        const float now = Time::UnscaledTime();
        if (pressedObject && pressedObject == data.lastPress.Get()) {
            data.clickCount = now - data.clickTime < EventSystem::DoubleClickTime() ? data.clickCount + 1 : 1;
        } else {
            data.clickCount = 1;
        }
        data.clickTime = now;
        PointerInputSetPress(data, pressedObject);
        data.rawPointerPress = over;

        data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
        if (GameObject* drag = data.pointerDrag.Get())
            ExecuteEvents::Execute(drag, data, ExecuteEvents::initializePotentialDrag);
    }
    if (released) {
        GameObject* press = data.pointerPress.Get();
        ExecuteEvents::Execute(press, data, ExecuteEvents::pointerUpHandler);
        GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
        // The press object may have gone in its own release.
        press = data.pointerPress.Get();
        if (press && press == clickHandler && data.eligibleForClick && !canceled)
            ExecuteEvents::Execute(press, data, ExecuteEvents::pointerClickHandler);
        PointerInputEndPress(data);
        if (touch) {
            HandlePointerExitAndEnter(pointer, nullptr);
        } else if (over != data.pointerEnter.Get()) {
            // The mouse stays: whatever is under it now is entered afresh.
            HandlePointerExitAndEnter(pointer, nullptr);
            HandlePointerExitAndEnter(pointer, over);
        }
    }
}

void PointerInputModule::Cancel(Pointer& pointer) {
    PointerEventData& data = pointer.data;
    if (GameObject* press = data.pointerPress.Get())
        ExecuteEvents::Execute(press, data, ExecuteEvents::pointerUpHandler);
    PointerInputEndPress(data);
    HandlePointerExitAndEnter(pointer, nullptr);
}

void PointerInputModule::ProcessMove(Pointer& pointer) {
    HandlePointerExitAndEnter(pointer, pointer.data.pointerCurrentRaycast.gameObject.Get());
}

void PointerInputModule::ProcessDrag(Pointer& pointer) {
    PointerEventData& data = pointer.data;
    if (!data.IsPointerMoving() || !data.pointerDrag) return;
    if (!data.dragging && PointerInputShouldStartDrag(data)) {
        ExecuteEvents::Execute(data.pointerDrag.Get(), data, ExecuteEvents::beginDragHandler);
        data.dragging = true;
    }
    if (!data.dragging) return;
    if (data.pointerPress.Get() != data.pointerDrag.Get()) {
        // The drag takes the pointer over from a press elsewhere: that press ends without a click.
        ExecuteEvents::Execute(data.pointerPress.Get(), data, ExecuteEvents::pointerUpHandler);
        data.eligibleForClick = false;
        PointerInputSetPress(data, nullptr);
        data.rawPointerPress = nullptr;
    }
    ExecuteEvents::Execute(data.pointerDrag.Get(), data, ExecuteEvents::dragHandler);
}

void PointerInputModule::HandlePointerExitAndEnter(Pointer& pointer, GameObject* newEnterTarget) {
    PointerEventData& data = pointer.data;
    GameObject* entered = data.pointerEnter.Get();
    if (!newEnterTarget || !entered) {
        // Leave everything hovered (innermost first).
        std::vector<Ref<GameObject>> hovered = std::move(data.hovered);
        data.hovered.clear();
        for (const Ref<GameObject>& h : hovered)
            ExecuteEvents::Execute(h.Get(), data, ExecuteEvents::pointerExitHandler);
        if (!newEnterTarget) {
            data.pointerEnter = nullptr;
            pointer.enterCamera = nullptr;
            data.enterEventCamera = nullptr;
            return;
        }
        entered = nullptr;
    }
    if (entered == newEnterTarget) return;
    GameObject* common = PointerInputCommonRoot(entered, newEnterTarget);
    if (entered) {
        for (Transform* t = entered->GetTransform(); t; t = t->Parent()) {
            GameObject* go = t->GetGameObject();
            if (go == common) break;
            ExecuteEvents::Execute(go, data, ExecuteEvents::pointerExitHandler);
            std::erase_if(data.hovered, [go](const Ref<GameObject>& h) { return h.Get() == go || !h; });
        }
    }
    data.pointerEnter = newEnterTarget;
    pointer.enterCamera = pointer.currentCamera;
    data.enterEventCamera = pointer.enterCamera.Get();
    std::vector<Ref<GameObject>> entering;
    for (Transform* t = newEnterTarget->GetTransform(); t; t = t->Parent()) {
        GameObject* go = t->GetGameObject();
        if (go == common) break;
        entering.emplace_back(go);
    }
    // Innermost first in the hovered list, as they were entered.
    data.hovered.insert(data.hovered.begin(), entering.begin(), entering.end());
    for (const Ref<GameObject>& go : entering)
        ExecuteEvents::Execute(go.Get(), data, ExecuteEvents::pointerEnterHandler);
}

bool PointerInputModule::SendUpdateSelected() {
    GameObject* selected = EventSystem::CurrentSelectedGameObject();
    if (!selected) return false;
    BaseEventData data;
    data.selectedObject = selected;
    ExecuteEvents::Execute(selected, data, ExecuteEvents::updateSelectedHandler);
    return data.used();
}

void PointerInputModule::SendSubmit() {
    GameObject* selected = EventSystem::CurrentSelectedGameObject();
    if (!selected || !Input::GetKeyDown(KeyCode::Return)) return;
    BaseEventData data;
    data.selectedObject = selected;
    ExecuteEvents::Execute(selected, data, ExecuteEvents::submitHandler);
}

}  // namespace engine
