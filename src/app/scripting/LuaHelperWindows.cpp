/*
 * Links scripts to lists, asset loading, pools and input. Loads and instance requests go out with
 * a completion bound to the agent that asked, which brings the result back to its script. List and
 * keyboard events go through small interface classes bound to a Lua table, which call the script's
 * function of the same name. Items are built as copies of a model and handed back as components of
 * the model's type.
 */
#include "app/scripting/LuaHelperWindows.h"

#include "assets/AssetLoadTool.h"
#include "assets/InstancePool.h"
#include "base/Log.h"
#include "base/reflect/Registry.h"
#include "core/ItemObjectPool.h"
#include "data/StringsMgr.h"
#include "lua/LuaAgent.h"
#include "lua/LuaHelper.h"
#include "lua/LuaScriptMgr.h"
#include "ui/UIHelper.h"
#include "ui/UILuaAgent.h"
#include "ui/UIManager.h"
#include "ui/controls/ScrollViewExtension.h"
#include "ui/numbers/UIKeyboardInput.h"

namespace {

// Each method passes its own name to Call through `__func__`, so these names must match the
// functions in the scripts, and renaming one breaks the link.
class ILuaScrollViewExtension final : public LuaInterface {
public:
    using Scroller = const Ref<ScrollViewExtension>&;

    void onUpdateItem(const Ref<SceneObject>& item, int32_t index, Scroller list) const {
        Call(__func__, item, index, list);
    }
    void onScrollView(int32_t value1, int32_t value2, Scroller list) const { Call(__func__, value1, value2, list); }
    void onClickItem(int32_t index, Scroller list) const { Call(__func__, index, list); }
};

class IKeyboardInputValueChange final : public LuaInterface {
public:
    void OnInputValueChange(const Ref<UIKeyboardInput>& input) const { Call(__func__, input); }
};

class GeneralItemPool final : public ItemObjectPoolBase {
public:
    // The 0 means that the pool has no limit.
    GeneralItemPool(const Ref<SceneObject>& model, const Ref<Transform>& parent)
        : ItemObjectPoolBase(model, parent, 0) {}

private:
    // The pool hands out the general item component of a copy rather than the bare object.
    Ref<Component> ItemOf(const SceneObject& copy) const override {
        return LuaHelper::GetMainGeneralItem(copy.GetTransform()->Owner());
    }
};

/// The completion of whichever kind of agent `behaviour` is; empty for anything else.
template <class Completion>
Completion CompletionOf(const Ref<Component>& behaviour, auto ofWindow, auto ofAgent) {
    // The window agent is tried first. The empty completion at the end tells the caller that there
    // is nobody to report to, and so nothing to load.
    if (const Ref<UILuaAgent> window = behaviour.As<UILuaAgent>()) return {window, ofWindow};
    if (const Ref<LuaAgent> agent = behaviour.As<LuaAgent>()) return {agent, ofAgent};
    return {};
}

}  // namespace

LuaHelper::Parts LuaHelper::InitItems(Place parent, const Part& model, int32_t count) {
    Parts items;
    for (const Ref<Transform>& item : UIHelper::InitItem(parent, model->GetTransform(), count)) {
        // The model's type at run time decides which component is fetched: a label passed as a
        // plain Part gives back labels. That is why the many Init functions can share this one.
        items.Add(GetComponent(item->Owner(), Reflect::DynamicNameOf(*model)));
    }
    return items;
}

Ref<ItemObjectPoolBase> LuaHelper::GetItemObjectPool(Holder model, Place parent) {
    return New<GeneralItemPool>(model, parent);
}

Ref<AssetHolder> LuaHelper::LoadAsset(const Part& behaviour, std::string_view abName, std::string_view resName,
                                      eAssetLoadQueue queue) {
    // The two agent classes have separate methods of the same name, so both are offered and the
    // kind of agent picks one.
    const auto loaded =
        CompletionOf<AssetLoadCallBack>(behaviour, &UILuaAgent::OnAssetLoaded, &LuaAgent::OnAssetLoaded);
    return loaded ? AssetLoadTool::Instance().LoadAsset(abName, resName, loaded, queue) : nullptr;
}

Ref<InstanceHolder> LuaHelper::RequestInstance(const Part& behaviour, std::string_view abName, std::string_view resName,
                                               eAssetLoadQueue queue) {
    const auto ready = CompletionOf<Callback<Ref<InstanceHolder>>>(behaviour, &UILuaAgent::OnInstanceRequestBack,
                                                                   &LuaAgent::OnInstanceRequestBack);
    return ready ? InstancePool::Instance().Request(abName, resName, ready, queue) : nullptr;
}

// The window agent comes first, but one whose table name is still empty is passed over in favour
// of a LuaAgent on the same object. If neither has a name, the error is logged and the result is
// empty.
std::string LuaHelper::GetLuaTableName(Holder object) {
    const Ref<UILuaAgent> window = object->GetComponent<UILuaAgent>();
    if (window && !window->LuaTableName().empty()) return window->LuaTableName();
    const Ref<LuaAgent> agent = object->GetComponent<LuaAgent>();
    if (agent && !agent->LuaTableName().empty()) return agent->LuaTableName();
    Log::Error("Not find lua agent component or lua agent component is not awake on {0}", object->Name());
    return "";
}

void LuaHelper::AddScrollViewExtension(std::string_view tableName, std::string_view sEvent,
                                       const Ref<ScrollViewExtension>& list) {
    const auto script = LuaScriptMgr::GetLuaMemberInPath<ILuaScrollViewExtension>(tableName);
    // Handlers are added to those already there, so a repeated call for one event adds another
    // handler. An event name other than these three adds none.
    if (sEvent == "onUpdateItem") list->onUpdateItem += {script, &ILuaScrollViewExtension::onUpdateItem};
    if (sEvent == "onScrollView") list->onScrollView += {script, &ILuaScrollViewExtension::onScrollView};
    if (sEvent == "onClickItem") list->onClickItem += {script, &ILuaScrollViewExtension::onClickItem};
}

void LuaHelper::AddKeyboardChangeEvent(std::string_view tableName, const Ref<UIKeyboardInput>& input) {
    const auto script = LuaScriptMgr::GetLuaMemberInPath<IKeyboardInputValueChange>(tableName);
    // Here the handler replaces the former one, unlike the list events above. If the table is not
    // found, the former handler stays.
    if (script) input->OnValueChange = {script, &IKeyboardInputValueChange::OnInputValueChange};
}

// Takes a key of the string table, not the text itself.
void LuaHelper::PushScreenTip(std::string_view key) { UIManager::PushScreenTip(StringsMgr::Get(key)); }
