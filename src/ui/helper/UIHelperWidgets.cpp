/*
 * Connects widget events to methods found by name, and fills containers with as many children as a
 * list needs. The event functions end in AddEventDelegate, which fits the arguments to the method
 * when the handler is added, not when it fires; AddSequencePlayerEvent is the exception and takes
 * a plain callback. ShowChildren reuses what a container already holds, and ShowCopies supplies it
 * with copies of a template.
 */
#include "base/Immortal.h"
#include "base/Log.h"
#include "base/reflect/Registry.h"
#include "core/ItemObjectPool.h"
#include "engine/animation/AnimationPlayer.h"
#include "lua/LuaScriptMgr.h"
#include "ui/IUIHelper.h"
#include "ui/UIHelper.h"
#include "ui/controls/UIMainGeneralItem.h"
#include "widgets/controls/ProgressBar.h"
#include "widgets/controls/Toggle.h"
#include "widgets/controls/WidgetButton.h"
#include "widgets/layout/WidgetGrid.h"
#include "widgets/touch/EventTrigger.h"
#include "widgets/tween/Tweener.h"

namespace {

/// As many of `args` as the longest overload that they suffice for takes.
List<Any> ArgumentsFor(const Component& receiver, const std::string& method, List<Any> args) {
    const auto overloads = Reflect::ClassOf(receiver)->FindMethods(method);
    if (overloads.empty()) return args;
    // Stays empty while no overload can be called, which differs from a fitting overload that
    // takes nothing. Given 2 arguments and overloads with 1 and 4 required parameters, the second
    // is skipped and the list is cut to 1.
    std::optional<size_t> taken;
    for (const Reflect::Method& overload : overloads) {
        if (overload.info->required > args.size()) continue;
        taken = std::max(std::min(overload.info->signature->count, args.size()), taken.value_or(0));
    }
    if (!taken) throw IndexError(Format("{0} takes more than {1} arguments", method, args.Count()));
    args.Resize(static_cast<int64_t>(*taken));
    return args;
}

}  // namespace

Ref<IUIHelper> UIHelper::LuaInstance() {
    // Tested before the stored reference, so a helper obtained earlier is not handed out once the
    // Lua environment is gone. Callers have to expect null.
    if (LuaScriptMgr::IsLuaEnvDisposed()) return nullptr;
    Ref<IUIHelper>& _luaInstance = Immortal<Ref<IUIHelper>, IUIHelper>();
    if (!_luaInstance) _luaInstance = LuaScriptMgr::GetLuaMemberInPath<IUIHelper>("UIHelper");
    return _luaInstance;
}

void UIHelper::AddEventDelegate(List<Handler>& events, Receiver receiver, Method method, Arguments args) {
    // Appends without looking for an equal entry, so adding the same handler twice leaves two. The
    // receiver is dereferenced here and must not be null.
    events.Add({receiver, method, ArgumentsFor(*receiver, method, args)});
}

void UIHelper::AddBtnClickEvent(const Ref<WidgetButton>& btn, Receiver receiver, Method method, Arguments args) {
    AddEventDelegate(btn->onClick, receiver, method, args);
}

void UIHelper::AddBtnClickEvent(const Ref<SceneObject>& btnObj, Receiver receiver, Method method,
                                const Ref<SceneObject>& arg) {
    const Ref<WidgetButton> button = btnObj->GetComponent<WidgetButton>();
    if (!button) return Log::Error("{0} has no WidgetButton", btnObj->Name());
    // Goes through the other overload, whose arguments are trimmed, so the method may also take no
    // parameter at all.
    AddBtnClickEvent(button, receiver, method, {Any(arg)});
}

void UIHelper::AddToggleClickEvent(const Ref<Toggle>& btn, Receiver receiver, Method method, Arguments args) {
    AddEventDelegate(btn->onChange, receiver, method, args);
}

void UIHelper::AddSliderClickEvent(const Ref<Slider>& btn, Receiver receiver, Method method, Arguments args) {
    AddEventDelegate(btn->onChange, receiver, method, args);
}

void UIHelper::AddSliderClickEvent(const Ref<SceneObject>& obj, Receiver receiver, Method method, Arguments args) {
    const Ref<Slider> slider = obj->GetComponent<Slider>();
    if (!slider) return Log::Error("{0} has no Slider", obj->Name());
    AddSliderClickEvent(slider, receiver, method, args);
}

void UIHelper::AddTweenerFinishEvent(const Ref<Tweener>& tweener, Receiver receiver, Method method, Arguments args) {
    AddEventDelegate(tweener->onFinished, receiver, method, args);
}

void UIHelper::AddEventTriggerOnClickEvent(const Ref<EventTrigger>& trigger, Receiver receiver, Method method,
                                           Arguments args) {
    AddEventDelegate(trigger->onClick, receiver, method, args);
}

void UIHelper::AddSequencePlayerEvent(const Ref<AnimationPlayer>& director,
                                      const Callback<Ref<AnimationPlayer>>& callback) {
    // The handler is held by the player itself, so a strong reference would keep the player alive
    // through its own event. The weak one is locked only when the event fires.
    director->finished +=
        [player = WeakRef<AnimationPlayer>(director), callback](const std::string&) { callback(player.Lock()); };
}

void UIHelper::ShowChildren(const Ref<SceneObject>& parent, int32_t totalCount,
                            const std::function<Ref<SceneObject>()>& make,
                            const Callback<Ref<SceneObject>, int32_t>& visit) {
    // Taken once before the loop, so children that make adds do not shift the indices. With 3
    // children and a count of 5, three are reused and two made; with a count of 1, the last two
    // are hidden.
    const List<Ref<SceneObject>> existing = parent->Children();
    for (int32_t index = 0; index < totalCount; ++index) {
        const Ref<SceneObject> child = existing.HasIndex(index) ? existing[index] : make();
        // Each child is active before visit sees it, so visit may still hide it.
        child->SetActive(true);
        visit(child, index);
    }
    // A negative count is raised to 0, which hides every child and keeps the index in range.
    for (int32_t index = std::max(totalCount, 0); index < existing.Count(); ++index) existing[index]->SetActive(false);
}

void UIHelper::ShowCopies(const Ref<Transform>& parent, const Ref<Component>& tmp, int32_t totalCount,
                          const Callback<Ref<SceneObject>, int32_t>& visit) {
    ShowChildren(
        parent->Owner(), totalCount, [&] { return UIBase::Instantiate(tmp->Owner(), parent, ""); }, visit);
}

Ref<ItemObjectPoolBase> UIHelper::CreateDefaultItemPool(const Ref<SceneObject>& defaultItemTemp,
                                                        const Ref<Transform>& defaultItemGridTransform) {
    return New<ItemObjectPool<UIMainGeneralItem>>(defaultItemTemp, defaultItemGridTransform);
}

void UIHelper::SetActive(const Ref<SceneObject>& go, bool state) {
    // Does nothing for a null object or one already in the wanted state.
    if (go && go->Active() != state) go->SetActive(state);
}
