// The simulator's on-screen log.

#include "simulation/test_log.h"

#include "foundation/patch/patch_hook.h"
#include "simulation/test_components.h"

namespace {
// The log is looked up at click time, so the button acts on the log that woke last and does
// nothing when there is none.
void ToggleTestLog() {
    if (test_log* log = test_log::Inst()) log->SetIsActive(!log->IsActive());
}
}  // namespace

void test_log::Write(const std::string& str) {
    if (test_log* log = Inst()) log->Log(str);
}

void test_log::Awake() {
    RW_PATCH(test_log, Awake);
    engine::Transform* self = GetGameObject()->GetTransform();
    if (engine::Transform* t = self->Find("Scroll View/Text (1)"))
        mTxt = t->GetGameObject()->GetComponent<engine::Text>();
    if (engine::Transform* t = self->Find("Scroll View")) mScrollView = t->GetGameObject();
    if (engine::Transform* t = self->Find("Scroll View/Viewport/Content")) mParent = t;
    if (engine::Transform* t = self->Find("Scroll View/Button"))
        Clic = t->GetGameObject()->GetComponent<engine::Button>();
    // Published before the button is wired, since ToggleTestLog goes through Inst().
    s_inst = this;
    // _isActive starts true, so this call isn't skipped as unchanged and really hides the view. It
    // must come after mScrollView is found.
    SetIsActive(false);
    if (engine::Button* b = Clic.Get()) b->onClick.AddListener(&ToggleTestLog);
}

// The flag changes even when no scroll view was found, so Log follows it regardless.
void test_log::SetIsActive(bool value) {
    if (value == _isActive) return;
    if (engine::GameObject* view = mScrollView.Get()) view->SetActive(value);
    _isActive = value;
}

void test_log::Log(const std::string& str) {
    RW_PATCH(test_log, Log, str);
    if (!_isActive) return;
    engine::Text* line = mTxt.Get();
    engine::Transform* parent = mParent.Get();
    if (!line || !parent) return;
    // Each line is a clone of the template text placed under the content node; the template itself
    // is never written to.
    engine::GameObject* copy = engine::Object::Instantiate(line->GetGameObject(), parent);
    copy->SetActive(true);
    if (engine::Text* text = copy->GetComponent<engine::Text>()) text->SetText(str);
    if (_isClose) {
        DestroySelfTest* closer = copy->AddComponent<DestroySelfTest>();
        // Set before CloseStart, because the closing routine takes its delay from this field.
        closer->clseTime = _isCloseTime;
        closer->CloseStart();
    }
}
