// The simulator's debug panel and its holder.

#include "simulation/game_auto_ai_script.h"

#include <charconv>

#include "foundation/patch/patch_hook.h"
#include "net/http/lua_web_mgr.h"
#include "platform/core/transform.h"
#include "simulation/game_auto_ai_data_mgr.h"
#include "simulation/game_auto_loop_script.h"
#include "util/p.h"

namespace {

// Connects the controls of a debug panel to the simulator's data manager and loop. Awake finds the
// controls by fixed scene paths, shows the stored key masked on its label, subscribes to the
// fight-start message and wires the buttons; a control that is not found gives an empty reference,
// which is tested before use. The handlers read the input fields at the moment of the click and
// pass the values to GameAutoAIDataMgr, or flip startRun on GameAutoLoopScript and redraw the
// label from it. A second component keeps a reference to itself for callers of its Instance
// method.
template <class T>
engine::Ref<T> PanelControl(engine::Transform* root, const char* path) {
    engine::Transform* t = root->Find(path);
    return t ? engine::Ref<T>(t->GetGameObject()->GetComponent<T>()) : engine::Ref<T>();
}

std::optional<std::int32_t> PanelNumber(const engine::Ref<engine::InputField>& field) {
    if (!field) return std::nullopt;
    const std::string& text = field->Text();
    std::int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "12" gives 12, while "", "12a" and "99999999999", which
    // does not fit 32 bits, give no value.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string PanelText(const engine::Ref<engine::InputField>& field) {
    return field ? field->Text() : std::string();
}

// A free function that looks up the current panel on each message, so the single subscription
// still works after one panel has been replaced by another.
void PanelFightStart(lua::LuaRef) {
    if (GameAutoAIScript* p = GameAutoAIScript::Panel()) p->OnRun();
}

}  // namespace

std::string GameAutoAIScript::MaskedKey(const std::string& key) {
    return std::string(key.size(), '*');
}

void GameAutoAIScript::Awake() {
    RW_PATCH(GameAutoAIScript, Awake);
    engine::Transform* root = GetGameObject()->GetTransform();
    btn1 = PanelControl<engine::Button>(root, "Image/GameAutoAIGroup/Button");
    Text1 = PanelControl<engine::Text>(root, "Image/GameAutoAIGroup/Button/Text");
    Text2 = PanelControl<engine::Text>(root, "Image/GameAutoAIGroup/Button (1)/Text");
    proText = PanelControl<engine::Text>(root, "BtnTest3/Text");
    btn2 = PanelControl<engine::Button>(root, "Image/GameAutoAIGroup/Button2");
    btn3 = PanelControl<engine::Button>(root, "Image/GameAutoAIGroup/Button (1)");
    btnswitchPro = PanelControl<engine::Button>(root, "BtnTest3");
    inputField1 = PanelControl<engine::InputField>(root, "Image/GameAutoAIGroup/GameObject/InputField");
    // The scene numbers its objects one behind the fields: "GameObject (1)" belongs to inputField2
    // and "GameObject (5)" to inputField6. The order in this array keeps the two in step.
    engine::Ref<engine::InputField>* fields[] = {&inputField2, &inputField3, &inputField4, &inputField5,
                                                 &inputField6};
    for (int i = 1; i <= 5; ++i) {
        const std::string path = "Image/GameAutoAIGroup/GameObject (" + std::to_string(i) + ")/InputField";
        *fields[i - 1] = PanelControl<engine::InputField>(root, path.c_str());
    }
    const std::string& key = GameAutoAIDataMgr::Instance().m_SecretKey;
    if (!key.empty()) {
        // Fills the field without raising its change event, since the key is being shown and not
        // entered.
        if (inputField6) inputField6->SetTextWithoutNotify(key);
        if (Text2) Text2->SetText(MaskedKey(key));
    }
    // Set before the subscription, so a fight-start message already finds this panel.
    s_panel = this;
    // A local static is initialised once per process, so a second panel does not subscribe again
    // and OnRun is called once per message. The comma expression just turns the call into a value
    // to initialise from.
    static const bool subscribed =
        (LuaWebMgr::Instance().Subscribe(GameAutoAIDataMgr::CS_GAME_FIGHT_START, &PanelFightStart), true);
    (void)subscribed;
    ShowAutoRun();
    // Without the first button none of the others is wired and the server label is not drawn.
    if (!btn1) return;
    // The listeners capture this reference instead of the bare pointer, so a click that arrives
    // after the panel is gone finds null and does nothing.
    engine::Ref<GameAutoAIScript> self(this);
    btn1->onClick.AddListener(engine::Unowned([self] {
        if (GameAutoAIScript* p = self.Get()) p->OnAutoRun();
    }));
    if (btn2)
        btn2->onClick.AddListener(engine::Unowned([self] {
            if (GameAutoAIScript* p = self.Get()) p->OnManualTask();
        }));
    if (btn3)
        btn3->onClick.AddListener(engine::Unowned([self] {
            if (GameAutoAIScript* p = self.Get()) p->OnKeyAndTaskType();
        }));
    if (btnswitchPro)
        btnswitchPro->onClick.AddListener(engine::Unowned([self] {
            if (GameAutoAIScript* p = self.Get()) p->OnSwitchServer();
        }));
    ShowServer();
}

void GameAutoAIScript::OnRun() {
    RW_PATCH(GameAutoAIScript, OnRun);
    if (GameAutoLoopScript* loop = GameAutoLoopScript::Instance()) loop->SetIsGameReady();
}

void GameAutoAIScript::ShowAutoRun() {
    GameAutoLoopScript* loop = GameAutoLoopScript::Instance();
    // The state shown is the loop's own; with no loop present the label reads as stopped.
    if (Text1) Text1->SetText(loop && loop->startRun ? "停止自动运行" : "自动运行");
}

void GameAutoAIScript::ShowServer() {
    if (proText)
        proText->SetText(GameAutoAIDataMgr::Instance().m_IsUrlTest ? "测试环境-->点击切换正式"
                                                                   : "正式环境-->点击切换测试");
}

void GameAutoAIScript::OnAutoRun() {
    if (GameAutoLoopScript* loop = GameAutoLoopScript::Instance()) loop->startRun = !loop->startRun;
    ShowAutoRun();
}

void GameAutoAIScript::OnManualTask() {
    const std::string atk = PanelText(inputField1);
    const std::string def = PanelText(inputField2);
    const std::string area = PanelText(inputField5);
    const std::optional<std::int32_t> rate = PanelNumber(inputField3);
    const std::optional<std::int32_t> fights = PanelNumber(inputField4);
    // A rate or fight count that is not a number leaves the button without effect.
    if (!rate || !fights) return;
    // An empty text or a fight count of 0 or less stops the task. The rate has no limits here
    // beyond being a number.
    if (atk.empty() || def.empty() || area.empty() || *fights <= 0) return;
    GameAutoAIDataMgr::Instance().SeManualAIData(atk, def, *rate, *fights, area);
}

void GameAutoAIScript::OnKeyAndTaskType() {
    const std::string key = PanelText(inputField6);
    // Updates the label from the text just entered; an empty key clears it and is passed on like
    // any other.
    if (Text2) Text2->SetText(MaskedKey(key));
    GameAutoAIDataMgr& mgr = GameAutoAIDataMgr::Instance();
    mgr.SetSecretKey(key);
    // Reads the same field that OnManualTask uses for the area, so its content means a task type
    // for this button and an area for the other.
    mgr.SetTaskType(PanelText(inputField5));
}

void GameAutoAIScript::OnSwitchServer() {
    engine::Ref<GameAutoAIScript> self(this);
    // The callback may run after the panel is destroyed, hence the reference and its null test.
    // The label is redrawn there because m_IsUrlTest is read at that moment.
    GameAutoAIDataMgr::updateUrlTest([self] {
        if (GameAutoAIScript* p = self.Get()) p->ShowServer();
    });
}

GameAutoEnableScript* GameAutoEnableScript::Instance() {
    RW_PATCH_STATIC(GameAutoEnableScript, Instance);
    GameAutoEnableScript* s = _instacne.Get();
    if (!s) P::LogError("Awake error");
    return s;
}

void GameAutoEnableScript::Awake() {
    RW_PATCH(GameAutoEnableScript, Awake);
    // The component that woke last is the one Instance returns.
    _instacne = this;
}
