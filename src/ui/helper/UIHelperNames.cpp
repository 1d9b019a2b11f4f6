/*
 * Maps game values such as jobs, qualities, elements and server states to sprite names and texts,
 * and puts some of them on widgets. Qualities first pass through GradeOf, which folds related
 * shades into one grade, so card, gem and text lookups agree on the grouping. The functions that
 * take a widget do nothing when it is null.
 */
#include "core/defines/ServerInfo.h"
#include "core/values/ItemDefine.h"
#include "data/StringsMgr.h"
#include "lua/LuaScriptMgr.h"
#include "proto/WorldEnums.h"
#include "ui/UIHelper.h"
#include "ui/icons/DynamicAtlasMgr.h"
#include "widgets/WidgetSprite.h"
#include "widgets/text/WidgetLabel.h"

namespace {

constexpr int32_t kBlackGrade = 7;

/// The three shades of orange, of red and of gold share a grade each.
std::optional<int32_t> GradeOf(PropQuality quality) {
    // Indexed by the numeric value of the quality, so its order has to follow the enum's: value 5
    // gives grade 4. A negative value turns into a huge index and fails the range test like one
    // that is too large.
    constexpr std::array kGrades{0, 1, 2, 3, 4, 4, 4, 5, 5, 5, 6, 6, 6};
    if (quality == PropQuality::black) return kBlackGrade;
    const auto index = static_cast<size_t>(quality);
    return index < kGrades.size() ? std::optional(kGrades[index]) : std::nullopt;
}

std::string GradeSprite(std::string_view prefix, PropQuality quality) {
    const std::optional<int32_t> grade = GradeOf(quality);
    // A quality without a grade gives an empty name, not the prefix alone.
    return grade ? Format("{0}{1}", prefix, *grade) : "";
}

}  // namespace

std::string UIHelper::GetJobSmallIcon(int32_t job) { return Format("faction_{0}", job); }

void UIHelper::SetJobSmallIcon(const Ref<WidgetSprite>& sprite, int32_t job) {
    if (sprite) sprite->SetSpriteName(GetJobSmallIcon(job));
}

std::string UIHelper::GetJobHeadSprite(int32_t job) { return Format("job_{0}", job); }

void UIHelper::SetJobHeadSprite(const Ref<WidgetSprite>& sprite, int32_t job, int32_t sex) {
    if (!sprite) return;
    // A negative sex selects the default head; otherwise the job alone decides the picture.
    DynamicAtlasMgr::Instance().SetUISprite(sprite, sex < 0 ? "icon1/defaulthead" : Format("icon1/job_{0}", job));
}

std::string UIHelper::GetCampIconName(int32_t camp) { return Format("camp_{0}", camp); }

std::string UIHelper::GetCardQltBg(PropQuality q) { return GradeSprite("kp_s", q); }
std::string UIHelper::GetGemQltBg(PropQuality q) { return GradeSprite("sg_q", q); }

std::string UIHelper::GetPropQualityStr(PropQuality pq) {
    const int32_t grade = GradeOf(pq).value_or(0);
    // Grade 0 and qualities without a grade both use the text of the black grade, Quality_7.
    return StringsMgr::Get(Format("Quality_{0}", grade == 0 ? kBlackGrade : grade));
}

std::string UIHelper::GetFiveAttrSprName(SERIES_TYPE mType) {
    switch (mType) {
        case SERIES_TYPE::series_metal: return "icon_gold";
        case SERIES_TYPE::series_wood: return "icon_wood";
        case SERIES_TYPE::series_water: return "icon_water";
        case SERIES_TYPE::series_fire: return "icon_fire";
        case SERIES_TYPE::series_earth: return "icon_earth";
        default: return "";
    }
}

std::string UIHelper::GetSrvState(eServerState state) {
    switch (state) {
        case eServerState::Server_State_Close: return "icon_serverStateClose";
        case eServerState::Server_State_Busy: return "icon_serverStateBusy";
        case eServerState::Server_State_Hot: return "icon_serverStateHot";
        default: return "icon_serverStateGood";
    }
}

void UIHelper::SetPetTitleInfo(const Ref<WidgetLabel>& lab, int32_t developLevel) {
    if (!lab) return;
    // The label's parent is the plate that is shown or hidden as a whole. Below level 1 it is
    // hidden with its old contents; otherwise text and icon are set before it appears.
    const Ref<SceneObject> plate = lab->Owner()->Parent();
    if (developLevel < 1) return plate->SetActive(false);
    lab->SetText(StringsMgr::Get("UIStall_Lv", developLevel));
    plate->GetComponent<WidgetSprite>()->SetSpriteName(LuaScriptMgr::GetLuaMemberInPath<std::string>("Pet.GodLvIcon"));
    plate->SetActive(true);
}
