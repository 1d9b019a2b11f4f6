/*
 * Turns camp and position numbers into names, icons and titles by asking CampManager on each call,
 * with no state of its own. The position look-ups answer an unknown number with an empty string,
 * which SetNpcCampPosition relies on.
 */
#include "activities/UIHelperCamps.h"

#include "activities/CampManager.h"
#include "base/Log.h"
#include "ui/icons/DynamicAtlasMgr.h"
#include "widgets/WidgetSprite.h"
#include "world/npc/Npc.h"

std::optional<std::string> UIHelper::GetCampName(int32_t camp) {
    return CampManager::Instance().mDicCampName.TryGet(camp);
}

std::string UIHelper::GetCampPostionName(int32_t campPos) {
    const auto position = CampManager::Instance().GetCampPosSet(campPos);
    return position ? position->szName : "";
}

std::string UIHelper::GetNpcCampPositionIcon(int32_t campPos) {
    const auto position = CampManager::Instance().GetCampPosSet(campPos);
    return position ? position->mPosTitleIcon : "";
}

bool UIHelper::SetNpcCampPosition(const Ref<WidgetSprite>& positionSpr, int32_t campPos) {
    const std::string icon = GetNpcCampPositionIcon(campPos);
    // Leaves the sprite as it was when returning false, so the caller decides whether to hide it.
    if (!positionSpr || icon.empty()) return false;
    DynamicAtlasMgr::Instance().SetUISprite(positionSpr, icon, nullptr, /*useBiggerAtlas=*/true);
    return true;
}

std::string UIHelper::GetFamilyTitleStr(const Ref<Npc>& npc) {
    if (!npc) return "";
    // A missing camp and one with an empty name are treated alike: both are logged and give no
    // title.
    const std::string campName = GetCampName(npc->camp).value_or("");
    if (!campName.empty()) return Format("【{0}】{1}", campName, npc->FamilyTiltle);
    Log::Error("Pls check the NPC GetCampName:{0}/{1}", npc->name, npc->camp);
    return "";
}
