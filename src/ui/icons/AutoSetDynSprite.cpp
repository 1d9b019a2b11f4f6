/*
 * Keeps a sprite showing the icon named by mSpriteName. The first activation requests it from
 * DynamicAtlasMgr; until then a new name is merely stored, and afterwards it is passed on at once.
 */
#include "ui/icons/AutoSetDynSprite.h"

#include "ui/icons/DynamicAtlasMgr.h"
#include "widgets/WidgetSprite.h"

void AutoSetDynSprite::OnActivate() {
    if (std::exchange(mInit, true)) return;
    if (!sprite) sprite = GetComponent<WidgetSprite>();
    DynamicAtlasMgr::Instance().SetUISprite(sprite, mSpriteName);
}

void AutoSetDynSprite::SetSpriteName(std::string name) {
    if (name == mSpriteName) return;
    const std::string previous = std::exchange(mSpriteName, std::move(name));
    if (!mInit) return;
    if (mSpriteName.empty())
        DynamicAtlasMgr::Instance().DelUISprite(sprite, previous);
    else
        DynamicAtlasMgr::Instance().SetUISprite(sprite, mSpriteName);
}
