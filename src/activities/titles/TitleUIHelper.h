#pragma once

#include <cstdint>

#include "base/Marks.h"
#include "world/titles/TitleSetting.h"

class UIMainGeneralItem;
class WidgetLabel;
class WidgetSprite;

/// How windows and plates show a player's titles: the ability title's badge and the title over the head.
class REFLECTED TitleUIHelper {
public:
    /// These give false when there is no title to show.
    static bool SetABTitle(const Ref<WidgetSprite>& sprite, int32_t abLevel);
    static bool SetABTitle(const Ref<UIMainGeneralItem>& item, int32_t abLevel);
    /// The two ornaments flank the label, which sits at x = 0.
    static bool SetHudTitle(const Ref<TitleSetting::TitleLevelAttr>& hudTitleData, const Ref<WidgetLabel>& titleLabel,
                            const Ref<WidgetSprite>& leftSpr, const Ref<WidgetSprite>& rightSpr);
};
