#pragma once

#include "base/Math.h"
#include "engine/scene/Component.h"

class UIHeadPortraitItem;
class WidgetLabel;
class WidgetSprite;

/// A player's card in a chat line. Whichever parts its template leaves out are skipped.
class UIPlayerHeadInfoBase : public Component {
public:
    Ref<UIHeadPortraitItem> PortraitItem;
    Ref<WidgetSprite> JobSpr;
    Ref<WidgetLabel> LvlLabel;
    Ref<WidgetLabel> NameLabel;
    /// The plate of the ability title.
    Ref<WidgetSprite> ABTitleBgSpr;
    /// Where the name stands without a title, and how far from the plate with one.
    Vector3 OnlyDisplayNamePos;
    Vector3 NameOffsetAbTitle;

    void SetHeadPortrait(const std::string& playerName, int32_t faction, int32_t sex, bool online);
    void SetHeadPortraitFromIM(const std::string& playerName, const std::string& imUserId, int32_t faction, int32_t sex,
                               int32_t serverId);
    void SetBaseInfo(const std::string& playerName, int32_t faction, int32_t lvl);
    void SetAbTitle(int32_t abLvl);
    /// Places the name.
    void AdjustPosition();
    /// Gives the portrait's picture back.
    void Release();
};
