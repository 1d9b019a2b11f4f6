#pragma once

#include <string>

#include "core/values/CostData.h"
#include "engine/scene/Transform.h"
#include "lua/JsonDocument.h"
#include "lua/LuaBindings.h"
#include "lua/LuaValues.h"

class AssetHolder;
class HostObject;
class InstanceHolder;
class ItemObjectPoolBase;
class ScrollViewExtension;
class UIKeyboardInput;
class WebRequest;
enum class eAssetLoadQueue : int32_t;

/// Small operations for scripts, which cannot use templates or free functions. A script sees a component as the class
/// that it really has, so components are found by class name here and returned as plain ones.
class REFLECTED LuaHelper {
public:
    using Holder = const Ref<SceneObject>&;
    using Place = const Ref<Transform>&;
    using Part = Ref<Component>;
    using Parts = List<Ref<Component>>;
    using Table = const Ref<LuaTable>&;
    using Json = const Ref<JsonDocument>&;

    // Binding tables. An entry whose object lacks the part, or that names no object, binds nothing.

    static Ref<LuaTable> BindListToTable(const List<LuaBindObject>& list);
    static void BindListToTable(Table parent, const List<LuaTableBindArray>& arrays);
    /// Both kinds of binding, and the entries that lead to the agent itself.
    NOT_REFLECTED static Ref<LuaTable> BindAgent(const Part& agent, const List<LuaBindObject>& list,
                                                 const List<LuaTableBindArray>& arrays);
    NOT_REFLECTED static void LuaTablePush(Table table, const LuaArgument& key, Holder target, eLuaBindType bindType);

    // Components. Each is empty when there is none.

    static Part GetComponent(Holder object, std::string_view componentName);
    static Part GetMainGeneralItem(Holder object) { return GetComponent(object, "UIMainGeneralItem"); }
    static Part GetGeneralItem(Holder object) { return GetComponent(object, "UIGeneralItem"); }
    static Part GetGeneralItemArray(Holder object) { return GetComponent(object, "UIGeneralItemArray"); }
    static Part GetPropItem(Holder object) { return GetComponent(object, "UIPropItem"); }
    static Part GetSkillItem(Holder object) { return GetComponent(object, "SkillItem"); }
    static Part GetMenuControl(Holder object) { return GetComponent(object, "UIMenuController"); }
    static Part GetMenuItem(Holder object) { return GetComponent(object, "UIMenuItem"); }
    static Part GetModelDisplay(Holder object) { return GetComponent(object, "UIModelDisplay"); }
    static Part GetHeadPortraitItem(Holder object) { return GetComponent(object, "UIHeadPortraitItem"); }
    static Part GetPlayerHeadInfo(Holder object) { return GetComponent(object, "UIPlayerHeadInfoBase"); }
    static Part GetKeyboardInput(Holder object) { return GetComponent(object, "UIKeyboardInput"); }
    static Part GetRotateObj(Holder object) { return GetComponent(object, "RotateObj"); }
    static Part GetABTitleLabel(Holder object) { return GetComponent(object, "ABTitleLabel"); }
    static Part GetScrollerViewItem(Holder object) { return GetComponent(object, "ScrollerViewItem"); }
    static Part GetAutoLoadUIEffect(Holder object) { return GetComponent(object, "AutoLoadUIEffect"); }
    static Part GetAutoLoadSetTexture(Holder object) { return GetComponent(object, "AutoSetUITexture"); }
    static Part GetLabel(Holder object) { return GetComponent(object, "WidgetLabel"); }
    static Part GetSprite(Holder object) { return GetComponent(object, "WidgetSprite"); }
    static Part GetSpriteAnimation(Holder object) { return GetComponent(object, "SpriteAnimation"); }
    static Part GetTexture(Holder object) { return GetComponent(object, "WidgetTexture"); }
    static Part GetWidget(Holder object) { return GetComponent(object, "Widget"); }
    static Part GetPanel(Holder object) { return GetComponent(object, "Panel"); }
    static Part GetGrid(Holder object) { return GetComponent(object, "WidgetGrid"); }
    static Part GetTableLayout(Holder object) { return GetComponent(object, "TableLayout"); }
    static Part GetButton(Holder object) { return GetComponent(object, "WidgetButton"); }
    static Part GetToggle(Holder object) { return GetComponent(object, "Toggle"); }
    static Part GetSlider(Holder object) { return GetComponent(object, "Slider"); }
    static Part GetProgressBar(Holder object) { return GetComponent(object, "ProgressBar"); }
    static Part GetScrollView(Holder object) { return GetComponent(object, "ScrollView"); }
    static Part GetDragScrollView(Holder object) { return GetComponent(object, "DragScrollView"); }
    static Part GetPlayTween(Holder object) { return GetComponent(object, "PlayTween"); }
    static Part GetTweenPosition(Holder object) { return GetComponent(object, "TweenPosition"); }
    static Part GetTweenScale(Holder object) { return GetComponent(object, "TweenScale"); }
    static Part GetTweenAlpha(Holder object) { return GetComponent(object, "TweenAlpha"); }
    static Part GetTweenRotation(Holder object) { return GetComponent(object, "TweenRotation"); }
    static Part GetBoxCollider(Holder object) { return GetComponent(object, "BoxCollider"); }
    static Part GetRenderer(Holder object) { return GetOrComplain(object, "Renderer"); }
    static Part GetParticleSystem(Holder object) { return GetOrComplain(object, "ParticleSystem"); }
    static Part GetLabelInChildren(Holder object, bool includeInactive = false);
    static Part GetSpriteInChildren(Holder object);
    static Part GetScrollViewInParent(Holder object) { return GetInParents(object, "ScrollView"); }
    static Part GetDragScrollViewInParents(Holder object) { return GetInParents(object, "DragScrollView"); }
    static Part GetUIBaseInParents(Holder object) { return GetInParents(object, "UIBase"); }
    static Parts GetRendersInChildren(Place transform, bool includeInactive = false);

    static void EnableBehaviour(Holder object, std::string_view componentName);
    static void DisableBehaviour(Holder object, std::string_view componentName);
    static void Destroy(Holder object, std::string_view componentName);
    static void Destroy(const Ref<EngineObject>& object) { DestroyLater(object); }

    // Lists: `parent` shows exactly `count` children, the missing ones being copies of `model`.

    static Parts InitButton(Place parent, Part model, int32_t count) { return InitItems(parent, model, count); }
    static Parts InitToggle(Place parent, Part model, int32_t count) { return InitItems(parent, model, count); }
    static Parts InitLabel(Place parent, Part model, int32_t count) { return InitItems(parent, model, count); }
    static Parts InitSprite(Place parent, Part model, int32_t count) { return InitItems(parent, model, count); }
    static Parts InitMainGeneralItem(Place parent, Part model, int32_t count) {
        return InitItems(parent, model, count);
    }
    static Parts InitPropItem(Place parent, Part model, int32_t count) { return InitItems(parent, model, count); }
    static Parts InitLuaAgentItem(Place parent, Part model, int32_t count) { return InitItems(parent, model, count); }
    static Parts InitGeneralItem(Place parent, Part model, int32_t count) { return InitItems(parent, model, count); }
    static Parts InitGeneralItemArray(Place parent, Part model, int32_t count) {
        return InitItems(parent, model, count);
    }
    static Parts InitMagicAttribItem(Place parent, Part model, int32_t count) {
        return InitItems(parent, model, count);
    }
    static Parts InitTransform(Place parent, Part model, int32_t count) { return InitItems(parent, model, count); }

    // Creating and loading.

    /// Empty unless `obj` is a scene object.
    static Ref<SceneObject> Instantiate(const Ref<EngineObject>& obj);
    static Ref<SceneObject> Instantiate(Holder obj, Place parent, std::string name);
    /// The agent's script is told of the completion. Empty, loading nothing, when `behaviour` is no agent.
    static Ref<AssetHolder> LoadAsset(const Part& behaviour, std::string_view abName, std::string_view resName,
                                      eAssetLoadQueue queue);
    static Ref<InstanceHolder> RequestInstance(const Part& behaviour, std::string_view abName, std::string_view resName,
                                               eAssetLoadQueue queue);
    /// A pool of `UIMainGeneralItem`s with no limit.
    static Ref<ItemObjectPoolBase> GetItemObjectPool(Holder model, Place parent);
    static Ref<EngineObject> GetWidgetFont(std::string_view path);

    // Script objects and callbacks.

    static std::string GetLuaTableName(Holder object);
    static void AddScrollViewExtension(std::string_view tableName, std::string_view sEvent,
                                       const Ref<ScrollViewExtension>& list);
    static void AddKeyboardChangeEvent(std::string_view tableName, const Ref<UIKeyboardInput>& input);
    static void PushScreenTip(std::string_view key);

    // Text.

    static bool ContainString(std::string_view text, std::string_view target) { return text.find(target) != text.npos; }
    static int32_t GetUTF8BytesLengh(std::string_view text) { return static_cast<int32_t>(text.size()); }
    /// In UTF-16 code units.
    static int32_t GetStringCharCount(std::string_view text);
    /// Removes the first `count` occurrences, or all of them when `count` is below 1.
    static std::string StringRemove(std::string text, std::string_view search, int32_t count = 0);
    static std::string StringFormat(std::string_view format, const List<Any>& values);
    static int64_t StringToMagicEnum(std::string_view name);
    /// The pattern is in the ECMAScript syntax, and matches characters.
    static bool MatchesRegular(std::string_view text, std::string_view pattern);

    // JSON. A key is a field's name, or an index from 0. Only `Get` lets a failed read reach the script.

    static Ref<JsonDocument> String2Json(std::string_view text);
    static void SetJsonString(Json document, const Any& key, std::string_view value) { document->Set(key, value); }
    static void SetJsonInt(Json document, const Any& key, int64_t value) { document->Set(key, value); }
    static void SetJsonData(Json document, const Any& key, Json value) { document->Set(key, value); }
    static void AddJsonString(Json document, std::string_view value) { document->Append(value); }
    static void AddJsonInt(Json document, int64_t value) { document->Append(value); }
    static void AddJsonData(Json document, Json value) { document->Append(value); }
    static void Add(Json document, const Any& key, const Any& value) { document->Set(key, value); }
    static Ref<JsonDocument> Get(Json document, const Any& key) { return document->Get(key); }
    static std::string GetJsonString(Json document, const Any& key);
    static int64_t GetJsonInt(Json document, const Any& key);
    /// A text in a named field is parsed.
    static Ref<JsonDocument> GetJsonData(Json document, const Any& key);

    // Arrays.

    template <class T>
    static List<T> ToArray(Table table) {
        return table->As<List<T>>();
    }
    static List<int32_t> ToIntArray(Table table) { return ToArray<int32_t>(table); }
    static List<uint32_t> ToUIntArray(Table table) { return ToArray<uint32_t>(table); }
    static List<bool> ToBooleanArray(Table table) { return ToArray<bool>(table); }
    static List<std::string> ToStringArray(Table table) { return ToArray<std::string>(table); }
    static List<ItemIndex> ToItemIndexArray(Table table) { return ToArray<ItemIndex>(table); }
    static List<CommonMaterialData> ToCommonMaterialDataArray(Table table) {
        return ToArray<CommonMaterialData>(table);
    }

    // The host application's objects. Each `object` is one of them, or the name of a class.

    static Ref<HostObject> AndroidCall(const Any& object, const std::string& method, const List<Any>& args);
    static int32_t AndroidCallInt(const Any& object, const std::string& method, const List<Any>& args);
    static std::string AndroidCallString(const Any& object, const std::string& method, const List<Any>& args);
    static Ref<HostObject> AndroidCallStatic(const Any& object, const std::string& method, const List<Any>& args);
    static int32_t AndroidCallStaticInt(const Any& object, const std::string& method, const List<Any>& args);
    static std::string AndroidCallStaticString(const Any& object, const std::string& method, const List<Any>& args);
    static void AndroidSet(const Any& object, const std::string& field, const Any& value);
    static void AndroidStaticSet(const Any& object, const std::string& field, const Any& value);
    static Ref<HostObject> AndroidGet(const Any& object, const std::string& field);
    static int32_t AndroidGetInt(const Any& object, const std::string& field);
    static std::string AndroidGetString(const Any& object, const std::string& field);
    static Ref<HostObject> AndroidStaticGet(const Any& object, const std::string& field);
    static int32_t AndroidGetStaticInt(const Any& object, const std::string& field);
    static std::string AndroidGetStaticString(const Any& object, const std::string& field);

    // Web requests, to HTTP and HTTPS addresses only. The callback also hears of a failed one.

    using WebCallback = Callback<Ref<WebRequest>>;
    static void HttpGet(const std::string& url, WebCallback callback = {}, bool sendByDomain = false);
    static void HttpPost(const std::string& url, std::string postData, std::string contentType,
                         WebCallback callback = {}, bool sendByDomain = false);
    /// Not yet sent: for the operations with which scripts prepare a request for compiled code.
    static Ref<WebRequest> PrepareHttpGet(const std::string& url);

private:
    static Part GetOrComplain(Holder object, std::string_view componentName);
    static Part GetInParents(Holder object, std::string_view componentName);
    static Parts InitItems(Place parent, const Part& model, int32_t count);
    static Ref<WebRequest> PrepareHttpPost(const std::string& url, std::string postData, std::string contentType);
    static Routine HttpRequest(Ref<WebRequest> request, WebCallback callback);
};
