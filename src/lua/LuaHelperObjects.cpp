/*
 * Fills Lua tables with scene objects and components, and lets scripts find, switch, copy and
 * destroy them by name. A binding entry carries a field name, a target and a bind type; the type
 * picks a class name from kBoundClasses, and BoundValue looks up that component on the target.
 * BindAgent joins the single entries, the agent's own fields and the array entries in one table.
 * New tables come from the environment that LuaScriptMgr holds, so it must exist before anything
 * is bound.
 */
#include "base/Log.h"
#include "base/Numbers.h"
#include "engine/bundle/BuiltIn.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Messages.h"
#include "lua/LuaHelper.h"
#include "lua/LuaScriptMgr.h"

namespace {

/// The class of the component that each `eLuaBindType` takes.
constexpr std::string_view kBoundClasses[] = {"",
                                              "Transform",
                                              "Panel",
                                              "ScrollView",
                                              "WidgetLabel",
                                              "WidgetSprite",
                                              "WidgetGrid",
                                              "TableLayout",
                                              "WidgetButton",
                                              "Toggle",
                                              "UIMainGeneralItem",
                                              "UIPropItem",
                                              "BoxCollider",
                                              "WidgetTexture",
                                              "Tweener",
                                              "ScrollViewExtension",
                                              "TextInput",
                                              "Renderer",
                                              "Camera",
                                              "Renderer",
                                              "UILuaAgentComponent",
                                              "TweenScale",
                                              "TweenPosition",
                                              "TweenRotation",
                                              "TweenColor",
                                              "UIGeneralItem",
                                              "UIGeneralItemArray",
                                              "UIKeyboardInput",
                                              "Slider",
                                              "PlayTween",
                                              "ProgressBar",
                                              "UIPlayerHeadInfoBase",
                                              "UIMagicAttribItem",
                                              "TweenAlpha",
                                              "ABTitleLabel",
                                              "UIHeadPortraitItem",
                                              "UIModelDisplay",
                                              "UILuaAgent",
                                              "TweenWidth",
                                              "UIKeyboard",
                                              "RotateObj",
                                              "PopupList",
                                              "AutoLoadUIEffect"};
// The enumerator's value is the index into the list, so a new bind type needs its class name at
// the same position. This check catches a missing or extra name, but not two names in the wrong
// order.
static_assert(std::size(kBoundClasses) == Underlying(eLuaBindType::AutoLoadUIEffect) + 1);

// The type SceneObject gives the target itself without a lookup. For Material the component found
// is cast to Renderer and its material is returned, so the class listed at that index must be a
// Renderer. With no such component the result is null.
Ref<EngineObject> BoundValue(const Ref<SceneObject>& target, eLuaBindType bindType) {
    if (bindType == eLuaBindType::SceneObject) return target;
    const Ref<Component> component = GetComponentByName(target, kBoundClasses[Underlying(bindType)]);
    if (component && bindType == eLuaBindType::Material) return component.Cast<Renderer>()->OwnMaterial();
    return component;
}

Hidden HiddenIf(bool includeInactive) { return includeInactive ? Hidden::Include : Hidden::Skip; }

Ref<Component> GetInChildren(const Ref<SceneObject>& object, std::string_view className, Hidden hidden) {
    Ref<Component> found;
    // The assignment is also the test: the walk stops at the first member that has the component.
    // Each member overwrites `found`, so a search without a match leaves it null.
    object->FindFirst(
        hidden, [&](SceneObject& member) { return static_cast<bool>(found = GetComponentByName(&member, className)); });
    return found;
}

// A missing component is ignored, and a Transform is left alone even when a script asks for it by
// name.
void Switch(const Ref<Component>& component, bool enabled) {
    if (component && !component.As<Transform>()) component->SetEnabled(enabled);
}

}  // namespace

void LuaHelper::LuaTablePush(Table table, const LuaArgument& key, Holder target, eLuaBindType bindType) {
    // The cast turns a negative type into a huge number, so one comparison rejects values off both
    // ends of the list. A null target or an unknown type leaves the field untouched, whereas a
    // target without the component still reaches Set, with null.
    if (target && static_cast<size_t>(bindType) < std::size(kBoundClasses))
        table->Set(key, BoundValue(target, bindType));
}

Ref<LuaTable> LuaHelper::BindListToTable(const List<LuaBindObject>& list) {
    const Ref<LuaTable> table = LuaScriptMgr::GloablLuaEnv()->NewTable();
    // Entries are written in list order, so when a field name is repeated the later entry replaces
    // the earlier one.
    for (const LuaBindObject& entry : list) LuaTablePush(table, entry.LuaField, entry.Target, entry.ImportType);
    return table;
}

void LuaHelper::BindListToTable(Table parent, const List<LuaTableBindArray>& arrays) {
    for (const LuaTableBindArray& entry : arrays) {
        const Ref<LuaTable> elements = LuaScriptMgr::GloablLuaEnv()->NewTable();
        // Lua lists start at 1, so element 0 goes under key 1. A null object is skipped without
        // moving the others up: for a, null, c the keys are 1 and 3, and a script should not rely
        // on the length operator there.
        for (int32_t i = 0; i < entry.Objs.Count(); ++i) LuaTablePush(elements, i + 1, entry.Objs[i], entry.ImportType);
        // An empty array still gets its table, so scripts can loop over the field without a test
        // for nil.
        parent->Set(entry.LuaField, elements);
    }
}

Ref<LuaTable> LuaHelper::BindAgent(const Part& agent, const List<LuaBindObject>& list,
                                   const List<LuaTableBindArray>& arrays) {
    const Ref<LuaTable> table = BindListToTable(list);
    // These three names are written after the single entries and before the arrays, so they
    // replace a single entry of the same name, and an array of that name would replace them.
    table->Set("agent", agent);
    table->Set("sceneObject", agent->Owner());
    table->Set("transform", agent->GetTransform());
    BindListToTable(table, arrays);
    return table;
}

LuaHelper::Part LuaHelper::GetComponent(Holder object, std::string_view componentName) {
    return GetComponentByName(object, componentName);
}

LuaHelper::Part LuaHelper::GetOrComplain(Holder object, std::string_view componentName) {
    if (object) return GetComponent(object, componentName);
    // The reference can test false while its identity still points to an object. The log then
    // gives that object's name, and "nil" when there was nothing at all.
    const auto* remains = static_cast<const SceneObject*>(object.Identity());
    Log::Error(remains ? remains->Name() : "nil");
    return nullptr;
}

// Looks on the object itself first and then on one parent after another. The search ends at the
// first match, or with null at an object that has no parent. The object must not be null, since
// its parent is read when nothing is found.
LuaHelper::Part LuaHelper::GetInParents(Holder object, std::string_view componentName) {
    const Part found = GetComponent(object, componentName);
    return found || !object->Parent() ? found : GetInParents(object->Parent(), componentName);
}

LuaHelper::Part LuaHelper::GetLabelInChildren(Holder object, bool includeInactive) {
    return GetInChildren(object, "WidgetLabel", HiddenIf(includeInactive));
}

// Hidden members are passed over and, unlike with labels, the caller cannot ask for them.
LuaHelper::Part LuaHelper::GetSpriteInChildren(Holder object) {
    return GetInChildren(object, "WidgetSprite", Hidden::Skip);
}

LuaHelper::Parts LuaHelper::GetRendersInChildren(Place transform, bool includeInactive) {
    return Parts::From(transform->Owner()->GetComponentsInChildren<Renderer>(HiddenIf(includeInactive)));
}

void LuaHelper::EnableBehaviour(Holder object, std::string_view componentName) {
    Switch(GetComponent(object, componentName), true);
}

void LuaHelper::DisableBehaviour(Holder object, std::string_view componentName) {
    Switch(GetComponent(object, componentName), false);
}

// Destroys the one component that was found, not the object that owns it.
void LuaHelper::Destroy(Holder object, std::string_view componentName) {
    DestroyLater(GetComponent(object, componentName));
}

Ref<SceneObject> LuaHelper::Instantiate(const Ref<EngineObject>& obj) {
    const Ref<SceneObject> original = obj.As<SceneObject>();
    // The leading :: selects the engine's free function. Without it the call would find this
    // class's own overload and recurse. An `obj` that is not a scene object gives null.
    return original ? ::Instantiate(original) : nullptr;
}

Ref<SceneObject> LuaHelper::Instantiate(Holder obj, Place parent, std::string name) {
    const Ref<SceneObject> copy = ::Instantiate(obj, parent);
    // Set explicitly, so the copy comes out active even when the original was inactive.
    copy->SetActive(true);
    copy->SetName(std::move(name));
    return copy;
}

Ref<EngineObject> LuaHelper::GetWidgetFont(std::string_view path) {
    // The path is relative to the built-in bundle: "Fonts/Main" is resolved as the bundle's name
    // followed by "/Fonts/Main".
    return Bundle::Resolve(Format("{0}/{1}", BuiltIn::kBundleName, path), "WidgetFont");
}
