#include "platform/input/input.h"

#include <fmt/format.h>

#include <algorithm>
#include <deque>
#include <utility>

#include "platform/base/debug_log.h"
#include "platform/core/player.h"

namespace engine {
namespace {

struct State {
    Vector3 pointer{};
    std::vector<Touch> touches;             // this frame's
    std::deque<std::vector<Touch>> queued;  // coming frames', in order
    int buttons = 0;                        // held this frame, a bit per button
    int buttonsBefore = 0;                  // held the frame before
    std::deque<std::pair<int, Vector3>> queuedMouse;
    float scroll = 0.0f;  // this frame's wheel turn
    std::deque<float> queuedScroll;
    bool multiTouch = true;
    bool mousePresent = false;
    std::vector<KeyCode> keysDown;  // this frame's
    std::deque<std::vector<KeyCode>> queuedKeys;
};

State& Current() {
    static State state;
    return state;
}

// Takes the queued sets at each frame's input step.
class InputStep final : public PlayerService {
public:
    void BeginFrame() override { Input::BeginFrame(); }
};

bool Bit(int buttons, int button) {
    return button >= 0 && button < 31 && (buttons & (1 << button)) != 0;
}

bool StillDown(TouchPhase phase) {
    return phase == TouchPhase::Began || phase == TouchPhase::Moved || phase == TouchPhase::Stationary;
}

const Touch* FindFinger(const std::vector<Touch>& touches, int fingerId) {
    for (const Touch& t : touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

}  // namespace

Vector3 Input::MousePosition() {
    return Current().pointer;
}

void Input::SetMousePosition(Vector3 position) {
    Current().pointer = position;
}

bool Input::MultiTouchEnabled() {
    return Current().multiTouch;
}

void Input::SetMultiTouchEnabled(bool enabled) {
    Current().multiTouch = enabled;
}

int Input::TouchCount() {
    const State& state = Current();
    const int count = static_cast<int>(state.touches.size());
    return state.multiTouch ? count : std::min(count, 1);
}

Touch Input::GetTouch(int index) {
    const std::vector<Touch>& touches = Current().touches;
    const int count = TouchCount();
    if (index < 0 || index >= count) {
        Debug::LogError(fmt::format("Input.GetTouch: index {} is out of range ({} touches)", index, count));
        return {};
    }
    return touches[static_cast<std::size_t>(index)];
}

void Input::QueueTouches(std::vector<Touch> touches) {
    Current().queued.push_back(std::move(touches));
    if (Player* player = Player::Current()) player->GetService<InputStep>();
}

bool Input::GetMouseButton(int button) {
    return Bit(Current().buttons, button);
}

bool Input::GetMouseButtonDown(int button) {
    const State& state = Current();
    return Bit(state.buttons, button) && !Bit(state.buttonsBefore, button);
}

bool Input::GetMouseButtonUp(int button) {
    const State& state = Current();
    return !Bit(state.buttons, button) && Bit(state.buttonsBefore, button);
}

void Input::QueueMouse(int buttonsHeld, Vector3 position) {
    Current().queuedMouse.emplace_back(buttonsHeld, position);
    if (Player* player = Player::Current()) player->GetService<InputStep>();
}

float Input::GetAxis(std::string_view axisName) {
    if (axisName == "Mouse ScrollWheel") return Current().scroll;
    Debug::LogError(fmt::format("Input.GetAxis: no axis named \"{}\"", axisName));
    return 0.0f;
}

void Input::QueueMouseScroll(float delta) {
    Current().queuedScroll.push_back(delta);
    if (Player* player = Player::Current()) player->GetService<InputStep>();
}

bool Input::GetKeyDown(KeyCode key) {
    const std::vector<KeyCode>& down = Current().keysDown;
    return std::find(down.begin(), down.end(), key) != down.end();
}

void Input::QueueKeys(std::vector<KeyCode> keysDown) {
    Current().queuedKeys.push_back(std::move(keysDown));
    if (Player* player = Player::Current()) player->GetService<InputStep>();
}

int Input::QueuedFrames() {
    return static_cast<int>(Current().queued.size());
}

void Input::BeginFrame() {
    State& state = Current();
    state.buttonsBefore = state.buttons;
    if (!state.queuedMouse.empty()) {
        state.buttons = state.queuedMouse.front().first;
        state.pointer = state.queuedMouse.front().second;
        state.queuedMouse.pop_front();
        state.mousePresent = true;
    }
    state.scroll = 0.0f;
    if (!state.queuedScroll.empty()) {
        state.scroll = state.queuedScroll.front();
        state.queuedScroll.pop_front();
    }
    state.keysDown.clear();
    if (!state.queuedKeys.empty()) {
        state.keysDown = std::move(state.queuedKeys.front());
        state.queuedKeys.pop_front();
    }
    std::vector<Touch> next;
    if (state.queued.empty()) {
        for (const Touch& t : state.touches)
            if (StillDown(t.phase))
                next.push_back({t.fingerId, t.position, Vector2::Zero(), TouchPhase::Stationary});
    } else {
        next = std::move(state.queued.front());
        state.queued.pop_front();
        for (Touch& t : next) {
            const Touch* before = FindFinger(state.touches, t.fingerId);
            const bool continues = before && StillDown(before->phase) && t.phase != TouchPhase::Began;
            t.deltaPosition = continues ? t.position - before->position : Vector2::Zero();
        }
    }
    state.touches = std::move(next);
    if (!state.touches.empty()) {
        const Vector2 first = state.touches.front().position;
        state.pointer = Vector3{first.x, first.y, 0.0f};
    }
}

void Input::Reset() {
    State& state = Current();
    state.pointer = Vector3::Zero();
    state.touches.clear();
    state.queued.clear();
    state.buttons = state.buttonsBefore = 0;
    state.queuedMouse.clear();
    state.scroll = 0.0f;
    state.queuedScroll.clear();
    state.keysDown.clear();
    state.queuedKeys.clear();
    state.multiTouch = true;
    state.mousePresent = false;
}

bool Input::MousePresent() {
    return Current().mousePresent;
}

void Input::Attach() {
    if (Player* player = Player::Current()) player->GetService<InputStep>();
}

}  // namespace engine
