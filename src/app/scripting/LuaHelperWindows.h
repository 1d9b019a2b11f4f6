#pragma once

#include "lua/LuaHelper.h"

class AssetHolder;
class InstanceHolder;
class ItemObjectPoolBase;
class ScrollViewExtension;
class UIKeyboardInput;
enum class eAssetLoadQueue : int32_t;

/// What the scripts' helpers do with windows, lists and agents, which the Lua runtime below does not know.
namespace REFLECTED LuaHelper {

// Lists: `parent` shows exactly `count` children, the missing ones being copies of `model`.

NOT_REFLECTED Parts InitItems(Place parent, const Part& model, int32_t count);
inline Parts InitButton(Place parent, Part model, int32_t count) { return InitItems(parent, model, count); }
inline Parts InitToggle(Place parent, Part model, int32_t count) { return InitItems(parent, model, count); }
inline Parts InitLabel(Place parent, Part model, int32_t count) { return InitItems(parent, model, count); }
inline Parts InitSprite(Place parent, Part model, int32_t count) { return InitItems(parent, model, count); }
inline Parts InitMainGeneralItem(Place parent, Part model, int32_t count) { return InitItems(parent, model, count); }
inline Parts InitPropItem(Place parent, Part model, int32_t count) { return InitItems(parent, model, count); }
inline Parts InitLuaAgentItem(Place parent, Part model, int32_t count) { return InitItems(parent, model, count); }
inline Parts InitGeneralItem(Place parent, Part model, int32_t count) { return InitItems(parent, model, count); }
inline Parts InitGeneralItemArray(Place parent, Part model, int32_t count) { return InitItems(parent, model, count); }
inline Parts InitMagicAttribItem(Place parent, Part model, int32_t count) { return InitItems(parent, model, count); }
inline Parts InitTransform(Place parent, Part model, int32_t count) { return InitItems(parent, model, count); }

// Loading.

/// The agent's script is told of the completion. Empty, loading nothing, when `behaviour` is no agent.
Ref<AssetHolder> LoadAsset(const Part& behaviour, std::string_view abName, std::string_view resName,
                           eAssetLoadQueue queue);
Ref<InstanceHolder> RequestInstance(const Part& behaviour, std::string_view abName, std::string_view resName,
                                    eAssetLoadQueue queue);
/// A pool of `UIMainGeneralItem`s with no limit.
Ref<ItemObjectPoolBase> GetItemObjectPool(Holder model, Place parent);

// Script objects and callbacks.

std::string GetLuaTableName(Holder object);
void AddScrollViewExtension(std::string_view tableName, std::string_view sEvent, const Ref<ScrollViewExtension>& list);
void AddKeyboardChangeEvent(std::string_view tableName, const Ref<UIKeyboardInput>& input);
void PushScreenTip(std::string_view key);

}  // namespace REFLECTED LuaHelper
