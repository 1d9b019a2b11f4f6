#pragma once

#include <string>

#include "core/values/CostData.h"
#include "engine/scene/Transform.h"
#include "lua/JsonDocument.h"
#include "lua/LuaBindings.h"
#include "lua/LuaValues.h"

class HostObject;
class WebRequest;

/// Small operations for scripts, which cannot use templates or free functions. A script sees a component as the class
/// that it really has, so components are found by class name here and returned as plain ones.
namespace REFLECTED LuaHelper {

using Holder = const Ref<SceneObject>&;
using Place = const Ref<Transform>&;
using Part = Ref<Component>;
using Parts = List<Ref<Component>>;
using Table = const Ref<LuaTable>&;
using Json = const Ref<JsonDocument>&;

// Binding tables. An entry whose object lacks the part, or that names no object, binds nothing.

Ref<LuaTable> BindListToTable(const List<LuaBindObject>& list);
void BindListToTable(Table parent, const List<LuaTableBindArray>& arrays);
/// Both kinds of binding, and the entries that lead to the agent itself.
NOT_REFLECTED Ref<LuaTable> BindAgent(const Part& agent, const List<LuaBindObject>& list,
                                      const List<LuaTableBindArray>& arrays);
NOT_REFLECTED void LuaTablePush(Table table, const LuaArgument& key, Holder target, eLuaBindType bindType);
NOT_REFLECTED Part GetOrComplain(Holder object, std::string_view componentName);
NOT_REFLECTED Part GetInParents(Holder object, std::string_view componentName);

// Components. Each is empty when there is none.

Part GetComponent(Holder object, std::string_view componentName);
inline Part GetMainGeneralItem(Holder object) { return GetComponent(object, "UIMainGeneralItem"); }
inline Part GetGeneralItem(Holder object) { return GetComponent(object, "UIGeneralItem"); }
inline Part GetGeneralItemArray(Holder object) { return GetComponent(object, "UIGeneralItemArray"); }
inline Part GetPropItem(Holder object) { return GetComponent(object, "UIPropItem"); }
inline Part GetSkillItem(Holder object) { return GetComponent(object, "SkillItem"); }
inline Part GetMenuControl(Holder object) { return GetComponent(object, "UIMenuController"); }
inline Part GetMenuItem(Holder object) { return GetComponent(object, "UIMenuItem"); }
inline Part GetModelDisplay(Holder object) { return GetComponent(object, "UIModelDisplay"); }
inline Part GetHeadPortraitItem(Holder object) { return GetComponent(object, "UIHeadPortraitItem"); }
inline Part GetPlayerHeadInfo(Holder object) { return GetComponent(object, "UIPlayerHeadInfoBase"); }
inline Part GetKeyboardInput(Holder object) { return GetComponent(object, "UIKeyboardInput"); }
inline Part GetRotateObj(Holder object) { return GetComponent(object, "RotateObj"); }
inline Part GetABTitleLabel(Holder object) { return GetComponent(object, "ABTitleLabel"); }
inline Part GetScrollerViewItem(Holder object) { return GetComponent(object, "ScrollerViewItem"); }
inline Part GetAutoLoadUIEffect(Holder object) { return GetComponent(object, "AutoLoadUIEffect"); }
inline Part GetAutoLoadSetTexture(Holder object) { return GetComponent(object, "AutoSetUITexture"); }
inline Part GetLabel(Holder object) { return GetComponent(object, "WidgetLabel"); }
inline Part GetSprite(Holder object) { return GetComponent(object, "WidgetSprite"); }
inline Part GetSpriteAnimation(Holder object) { return GetComponent(object, "SpriteAnimation"); }
inline Part GetTexture(Holder object) { return GetComponent(object, "WidgetTexture"); }
inline Part GetWidget(Holder object) { return GetComponent(object, "Widget"); }
inline Part GetPanel(Holder object) { return GetComponent(object, "Panel"); }
inline Part GetGrid(Holder object) { return GetComponent(object, "WidgetGrid"); }
inline Part GetTableLayout(Holder object) { return GetComponent(object, "TableLayout"); }
inline Part GetButton(Holder object) { return GetComponent(object, "WidgetButton"); }
inline Part GetToggle(Holder object) { return GetComponent(object, "Toggle"); }
inline Part GetSlider(Holder object) { return GetComponent(object, "Slider"); }
inline Part GetProgressBar(Holder object) { return GetComponent(object, "ProgressBar"); }
inline Part GetScrollView(Holder object) { return GetComponent(object, "ScrollView"); }
inline Part GetDragScrollView(Holder object) { return GetComponent(object, "DragScrollView"); }
inline Part GetPlayTween(Holder object) { return GetComponent(object, "PlayTween"); }
inline Part GetTweenPosition(Holder object) { return GetComponent(object, "TweenPosition"); }
inline Part GetTweenScale(Holder object) { return GetComponent(object, "TweenScale"); }
inline Part GetTweenAlpha(Holder object) { return GetComponent(object, "TweenAlpha"); }
inline Part GetTweenRotation(Holder object) { return GetComponent(object, "TweenRotation"); }
inline Part GetBoxCollider(Holder object) { return GetComponent(object, "BoxCollider"); }
inline Part GetRenderer(Holder object) { return GetOrComplain(object, "Renderer"); }
inline Part GetParticleSystem(Holder object) { return GetOrComplain(object, "ParticleSystem"); }
Part GetLabelInChildren(Holder object, bool includeInactive = false);
Part GetSpriteInChildren(Holder object);
inline Part GetScrollViewInParent(Holder object) { return GetInParents(object, "ScrollView"); }
inline Part GetDragScrollViewInParents(Holder object) { return GetInParents(object, "DragScrollView"); }
inline Part GetUIBaseInParents(Holder object) { return GetInParents(object, "UIBase"); }
Parts GetRendersInChildren(Place transform, bool includeInactive = false);

void EnableBehaviour(Holder object, std::string_view componentName);
void DisableBehaviour(Holder object, std::string_view componentName);
void Destroy(Holder object, std::string_view componentName);
inline void Destroy(const Ref<EngineObject>& object) { DestroyLater(object); }

// Creating and loading.

/// Empty unless `obj` is a scene object.
Ref<SceneObject> Instantiate(const Ref<EngineObject>& obj);
Ref<SceneObject> Instantiate(Holder obj, Place parent, std::string name);
Ref<EngineObject> GetWidgetFont(std::string_view path);

// Text.

inline bool ContainString(std::string_view text, std::string_view target) { return text.find(target) != text.npos; }
inline int32_t GetUTF8BytesLengh(std::string_view text) { return static_cast<int32_t>(text.size()); }
/// In UTF-16 code units.
int32_t GetStringCharCount(std::string_view text);
/// Removes the first `count` occurrences, or all of them when `count` is below 1.
std::string StringRemove(std::string text, std::string_view search, int32_t count = 0);
std::string StringFormat(std::string_view format, const List<Any>& values);
int64_t StringToMagicEnum(std::string_view name);
/// The pattern is in the ECMAScript syntax, and matches characters.
bool MatchesRegular(std::string_view text, std::string_view pattern);

// JSON. A key is a field's name, or an index from 0. Only `Get` lets a failed read reach the script.

Ref<JsonDocument> String2Json(std::string_view text);
inline void SetJsonString(Json document, const Any& key, std::string_view value) { document->Set(key, value); }
inline void SetJsonInt(Json document, const Any& key, int64_t value) { document->Set(key, value); }
inline void SetJsonData(Json document, const Any& key, Json value) { document->Set(key, value); }
inline void AddJsonString(Json document, std::string_view value) { document->Append(value); }
inline void AddJsonInt(Json document, int64_t value) { document->Append(value); }
inline void AddJsonData(Json document, Json value) { document->Append(value); }
inline void Add(Json document, const Any& key, const Any& value) { document->Set(key, value); }
inline Ref<JsonDocument> Get(Json document, const Any& key) { return document->Get(key); }
std::string GetJsonString(Json document, const Any& key);
int64_t GetJsonInt(Json document, const Any& key);
/// A text in a named field is parsed.
Ref<JsonDocument> GetJsonData(Json document, const Any& key);

// Arrays.

template <class T>
List<T> ToArray(Table table) {
    return table->As<List<T>>();
}
inline List<int32_t> ToIntArray(Table table) { return ToArray<int32_t>(table); }
inline List<uint32_t> ToUIntArray(Table table) { return ToArray<uint32_t>(table); }
inline List<bool> ToBooleanArray(Table table) { return ToArray<bool>(table); }
inline List<std::string> ToStringArray(Table table) { return ToArray<std::string>(table); }
inline List<ItemIndex> ToItemIndexArray(Table table) { return ToArray<ItemIndex>(table); }
inline List<CommonMaterialData> ToCommonMaterialDataArray(Table table) { return ToArray<CommonMaterialData>(table); }

// The host application's objects. Each `object` is one of them, or the name of a class.

Ref<HostObject> AndroidCall(const Any& object, const std::string& method, const List<Any>& args);
int32_t AndroidCallInt(const Any& object, const std::string& method, const List<Any>& args);
std::string AndroidCallString(const Any& object, const std::string& method, const List<Any>& args);
Ref<HostObject> AndroidCallStatic(const Any& object, const std::string& method, const List<Any>& args);
int32_t AndroidCallStaticInt(const Any& object, const std::string& method, const List<Any>& args);
std::string AndroidCallStaticString(const Any& object, const std::string& method, const List<Any>& args);
void AndroidSet(const Any& object, const std::string& field, const Any& value);
void AndroidStaticSet(const Any& object, const std::string& field, const Any& value);
Ref<HostObject> AndroidGet(const Any& object, const std::string& field);
int32_t AndroidGetInt(const Any& object, const std::string& field);
std::string AndroidGetString(const Any& object, const std::string& field);
Ref<HostObject> AndroidStaticGet(const Any& object, const std::string& field);
int32_t AndroidGetStaticInt(const Any& object, const std::string& field);
std::string AndroidGetStaticString(const Any& object, const std::string& field);

// Web requests, to HTTP and HTTPS addresses only; the client sends them (app/scripting/LuaHelperWeb.h).

using WebCallback = Callback<Ref<WebRequest>>;
/// Not yet sent: for the operations with which scripts prepare a request for compiled code.
Ref<WebRequest> PrepareHttpGet(const std::string& url);
NOT_REFLECTED Ref<WebRequest> PrepareHttpPost(const std::string& url, std::string postData, std::string contentType);
/// Sends the request, and then calls back.
NOT_REFLECTED Routine HttpRequest(Ref<WebRequest> request, WebCallback callback);

}  // namespace REFLECTED LuaHelper
