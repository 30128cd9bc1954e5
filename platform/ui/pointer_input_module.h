#pragma once
// The UI's input step: each frame it turns the touches and mouse buttons of Input into pointer
// events on the UI elements under them (platform/ui/execute_events.h), as the engine's event
// system does. It only reads Input: touches over no UI, and the UI's own, still reach the game.
//
// A frame: the selected object's selection update; each touch (in touch order), or, with no touch
// down and a mouse that reported itself, the mouse buttons (left, right, middle); then a submit
// to the selected object when Return went down. For one pointer:
//   press    - the selection is dropped unless the pressed element is the selected one (a
//              Selectable selects itself); a finger enters the element under it; the press goes to
//              the nearest handler of presses up the parents (else of clicks), which counts the
//              click (one more when the same object took the last press within the double-click
//              window); the nearest drag handler gets initialize-potential-drag.
//   move     - enter and exit as the pointer moves over elements: the exits go to the old element
//              and its parents up to the one both share, the enters to the new one and its parents
//              up to there.
//   drag     - once the pointer moved the drag threshold from the press point (or at once without
//              useDragThreshold), begin-drag, then a drag each frame it moves. When the drag
//              handler is not the object that took the press, the press object gets its release
//              then and no click follows; when it is the same object the click still comes.
//   release  - the release to the press object; the click to it when the element under the
//              pointer has the same click handler; then end-drag; a finger exits. A cancelled
//              touch and a finger that vanished get the release, the end-drag and the exits but
//              no click.

#include <map>
#include <memory>

#include "platform/core/player.h"
#include "platform/core/ref.h"
#include "platform/ui/pointer_event_data.h"

namespace engine {

class PointerInputModule final : public PlayerService {
public:
    // The mouse buttons' pointer ids.
    static constexpr int kMouseLeftId = -1;
    static constexpr int kMouseRightId = -2;
    static constexpr int kMouseMiddleId = -3;

    // Makes the input step first, so this one reads the frame's input.
    PointerInputModule();

    void BeginFrame() override;

    // The record of that pointer (kept from its first press; a finger keeps its click history
    // across taps); null before it was seen.
    PointerEventData* FindPointer(int pointerId);

    // One frame's pointer processing, without the selection update and the submit (benchmarks and
    // the frame step).
    void ProcessPointers();

private:
    struct Pointer {
        PointerEventData data;
        Ref<Camera> pressCamera;
        Ref<Camera> enterCamera;
        Ref<Camera> currentCamera;
        bool seen = false;  // this frame
    };

    Pointer& GetPointer(int pointerId, bool& created);
    void Raycast(Pointer& pointer);
    void ProcessTouches();
    void ProcessMouse();
    void ProcessPress(Pointer& pointer, bool pressed, bool released, bool touch, bool canceled);
    void ProcessMove(Pointer& pointer);
    void ProcessDrag(Pointer& pointer);
    void Cancel(Pointer& pointer);
    // Cancel would change nothing of the pointer (nor tell anyone).
    static bool PointerInputLetGo(const Pointer& pointer);
    void HandlePointerExitAndEnter(Pointer& pointer, GameObject* newEnterTarget);
    bool SendUpdateSelected();
    void SendSubmit();

    std::map<int, std::unique_ptr<Pointer>> m_pointers;
};

}  // namespace engine
