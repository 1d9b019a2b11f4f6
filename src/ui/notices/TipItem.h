#pragma once

#include <string>

#include "base/Ref.h"

class Component;
class UIMainGeneralItem;

/// What screen tips and fly tips do alike to an item: its `Icon` is the plate behind its `Description`, and its
/// `PlayTween` floats it away.
namespace TipItem {

/// Has the end of the item's play, and of its copies', call `ScreenTipsRelease` of `owner`.
void BindRelease(const Ref<UIMainGeneralItem>& item, const Ref<Component>& owner);
/// Prints the text in the colours for a dark plate, and makes the plate `margin` wider than it.
void Fill(const Ref<UIMainGeneralItem>& item, const std::string& text, int32_t margin);
void Launch(const Ref<UIMainGeneralItem>& item);

}  // namespace TipItem
