/*
 * Passes engine and widget events on to Lua scripts, for whole windows and for their parts. A
 * window works on its own copy of the script table, made at each opening: the agent is taken from
 * the copy, joined to the tab frame, and then told of the opening. Window events go through
 * `Script()`, which is null after closing and once the Lua environment is gone; they are then
 * dropped, except that an activation is remembered for the next opening.
 */
#include "ui/UILuaAgent.h"

#include "base/Log.h"
#include "engine/scene/Transform.h"
#include "lua/LuaHelper.h"
#include "lua/LuaScriptMgr.h"
#include "ui/UIBaseWindow.h"
#include "ui/UIManager.h"
#include "widgets/controls/Toggle.h"

/// What the script of a window's part hears of its controls.
class IUILuaAgentComponent : public ILuaAgent {
public:
    // `__func__` hands over the method's own name, so renaming a method here changes which script
    // function is asked for.
    void OnClickEvent(const Ref<SceneObject>& clickObj) const { Call(__func__, clickObj); }
    void OnTweenOver(const Ref<SceneObject>& obj) const { Call(__func__, obj); }
    void OnToggleChange(const Ref<Toggle>& toggle) const { Call(__func__, toggle); }
    void OnSliderChange() const { Call(__func__); }
};

/// The script of a whole window.
class IUILuaAgent final : public IUILuaAgentComponent {
public:
    void OpenWindow(const Ref<LuaTable>& table) const { Call(__func__, table); }
    void CloseWindow() const { Call(__func__); }
    void RefreshEvent(const std::string& uiClassName) const { Call(__func__, uiClassName); }
    bool CheckEvent(const std::string& uiClassName) const { return Call<bool>(__func__, uiClassName); }
    void OnEventTriggerOnClick(const Ref<SceneObject>& obj) const { Call(__func__, obj); }
};

Ref<IUILuaAgent> UILuaAgent::Script() const { return LuaScriptMgr::IsLuaEnvDisposed() ? nullptr : mLuaAgent; }

void UILuaAgent::CreateLuaAgent() {
    if (!mLuaTableName.empty()) mLuaAgent = LuaScriptMgr::GetLuaMemberInPath<IUILuaAgent>(mLuaTableName);
}

void UILuaAgent::OpenWindow(const Ref<WidgetFont>& font, const Ref<UIInfo>& info) {
    mLuaTableName = LuaScriptMgr::CopyTable(LuaClassName);
    CreateLuaAgent();
    // The tab hooks are joined before the base class opens the window, so a tab shown during that
    // step already reaches the script.
    if (mLuaAgent && BaseWindow && BaseWindow->NeedRefreshEvent) {
        BaseWindow->RefreshEvent += {mLuaAgent, &IUILuaAgent::RefreshEvent};
        BaseWindow->CheckEvent += {mLuaAgent, &IUILuaAgent::CheckEvent};
    }
    UIBase::OpenWindow(font, info);
    if (!mLuaAgent) return;

    mBindTable = LuaHelper::BindAgent(this, ObjBindList, ArrayBindList);
    mBindTable->Set("gameObject", Owner());
    Script()->OpenWindow(Ref(mBindTable));
    // Makes up for an activation that came while there was no script, once the script has heard
    // `OpenWindow`. The flag is cleared either way, so an inactive window waits for its next real
    // activation.
    if (std::exchange(mNeedExecuteOnEnable, false) && IsActiveAndEnabled()) OnActivate();
}

// The script hears of the closing while its table still exists; the references go next and the
// table copy last. Emptying the name keeps a second close from destroying the copy again.
void UILuaAgent::CloseWindow() {
    UIBase::CloseWindow();
    if (Script()) Guarded(LuaClassName, [&] { mLuaAgent->CloseWindow(); });
    mLuaAgent = nullptr;
    mBindTable = nullptr;
    if (!mLuaTableName.empty()) LuaScriptMgr::DestroyCopyedTable(std::exchange(mLuaTableName, {}));
}

void UILuaAgent::OnActivate() {
    if (Script())
        Script()->OnActivate();
    else
        mNeedExecuteOnEnable = true;
}

void UILuaAgent::OnStart() {
    if (const auto script = Script()) script->OnStart();
}

void UILuaAgent::OnDeactivate() {
    if (const auto script = Script()) script->OnDeactivate();
}

// Without a script the click is silent; with one, the sound follows the script's own handling.
void UILuaAgent::OnClickEvent(const Ref<SceneObject>& obj) {
    if (!Script()) return;
    Script()->OnClickEvent(obj);
    UIManager::PlayClickSound();
}

void UILuaAgent::OnToggleChange(const Ref<Toggle>& toggle) {
    if (const auto script = Script()) script->OnToggleChange(toggle);
}

void UILuaAgent::OnSliderChange() {
    if (const auto script = Script()) script->OnSliderChange();
}

void UILuaAgent::OnTweenOver(const Ref<SceneObject>& obj) {
    if (const auto script = Script()) script->OnTweenOver(obj);
}

void UILuaAgent::OnEventTriggerOnClick(const Ref<SceneObject>& obj) {
    if (const auto script = Script()) script->OnEventTriggerOnClick(obj);
}

void UILuaAgent::OnAssetLoaded(const Ref<AssetHolder>& holder) {
    if (const auto script = Script()) script->OnAssetLoaded(holder);
}

void UILuaAgent::OnInstanceRequestBack(const Ref<InstanceHolder>& holder) {
    if (const auto script = Script()) script->OnInstanceRequestBack(holder);
}

// Asks for the narrower interface, which has no calls for opening, closing or tab changes.
void UILuaAgentComponent::CreateLuaAgent() {
    if (!mLuaTableName.empty()) mLuaAgent = LuaScriptMgr::GetLuaMemberInPath<IUILuaAgentComponent>(mLuaTableName);
}

Ref<IUILuaAgentComponent> UILuaAgentComponent::Script() const {
    return HasScript() ? mLuaAgent.As<IUILuaAgentComponent>() : nullptr;
}

void UILuaAgentComponent::OnClickEvent(const Ref<SceneObject>& obj) {
    if (!Script()) return;
    Script()->OnClickEvent(obj);
    UIManager::PlayClickSound();
}

void UILuaAgentComponent::OnTweenOver(const Ref<SceneObject>& obj) {
    if (const auto script = Script()) script->OnTweenOver(obj);
}

void UILuaAgentComponent::OnToggleChange(const Ref<Toggle>& toggle) {
    if (const auto script = Script()) script->OnToggleChange(toggle);
}

void UILuaAgentComponent::OnSliderChange() {
    if (const auto script = Script()) script->OnSliderChange();
}
