/*
 * Copies the frames and portrait textures that the manager reports as in use into two lists, both
 * rebuilt whole at the first fixed step more than five seconds after the last rebuild.
 */
#include "hud/portraits/HeadPortraitResReview.h"

#include "engine/render/Texture.h"
#include "engine/scene/Time.h"
#include "hud/portraits/HeadPortraitMgr.h"
#include "widgets/WidgetTexture.h"

void HeadPortraitResReview::OnFixedStep() {
    if (Time::Now() - mLastRefreshTime <= mIntervalTime) return;
    mLastRefreshTime = Time::Now();

    const HeadPortraitMgr& portraits = HeadPortraitMgr::Instance();
    ReviewHeadFrameList.Clear();
    for (const auto& [frameId, frames] : portraits.GetUsedHeadFrames()) ReviewHeadFrameList.Add({frameId, frames});
    ReveiwPortraitResList.Clear();
    for (const auto& [texture, widgets] : portraits.GetAllPortraitResInfo())
        ReveiwPortraitResList.Add({texture, widgets});
}
