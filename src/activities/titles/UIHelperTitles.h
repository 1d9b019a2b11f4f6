#pragma once

#include <cstdint>

#include "activities/titles/TitleSetting.h"
#include "base/Marks.h"

class UIMainGeneralItem;
class WidgetLabel;
class WidgetSprite;

/// How windows and plates show a player's titles: the ability title's badge and the title over the head.
namespace REFLECTED UIHelper {

/// These give false when there is no title to show.
bool SetABTitle(const Ref<WidgetSprite>& sprite, int32_t abLevel);
bool SetABTitle(const Ref<UIMainGeneralItem>& item, int32_t abLevel);
/// The two ornaments flank the label, which sits at x = 0.
bool SetHudTitle(const Ref<TitleSetting::TitleLevelAttr>& hudTitleData, const Ref<WidgetLabel>& titleLabel,
                 const Ref<WidgetSprite>& leftSpr, const Ref<WidgetSprite>& rightSpr);

}  // namespace REFLECTED UIHelper
