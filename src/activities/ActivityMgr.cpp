/*
 * Works out which activities the player can see, enter, sweep or has finished, from the level, the
 * time frames and the task values. The check of a single activity carries the check of a tab, and
 * that one the check over all tabs; the lists are filtered copies built on the same checks. Red
 * notices and the server's list of running activities are shared state, and changes to them are
 * broadcast through Messenger. The answers are computed anew at each call, so they follow the
 * player's current values.
 */
#include "activities/ActivityMgr.h"

#include <cmath>

#include "activities/ActivityEvents.h"
#include "activities/TimeFrameProxy.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "core/Messenger.h"
#include "lua/LuaScriptMgr.h"
#include "lua/LuaValues.h"
#include "map/ConstDefineMgr.h"
#include "net/RemoteProcedureCall.h"
#include "world/player/Player.h"

namespace {

/// Shown this many levels before they open.
constexpr int32_t kShownLevelsEarly = 10;
/// The one activity without counts that can be finished: by its hours and its red notice.
constexpr int32_t kActivityFinishedByHours = 71;
constexpr int32_t kSeen = 1;

int32_t PlayerLevel() { return Player::me()->GetLevel(); }

// Both bounds are inclusive, and a bound of 0 is open. The lower one is passed separately so that
// a caller can shift it: for nMin 30 the early display passes 20, so level 25 is shown but not yet
// open. For nMin 8 it passes -2, which leaves only the upper bound to check.
bool LevelAllows(const ActivityInfo::LevelLimit& limit, int32_t lowest, int32_t level) {
    if (lowest > 0) return level >= lowest && (limit.nMax == 0 || limit.nMax >= level);
    return limit.nMax < 1 || limit.nMax >= level;
}

bool TimeFrameAllows(const ActivityInfo& info) {
    return info.mTimeLine.empty() || TimeFrameProxy::GetState(info.mTimeLine) > 0;
}

bool Seen(int32_t actId) { return Player::me()->GetTaskValue(ActivityMgr::TaskGroupId, actId) == kSeen; }

template <class Predicate>
List<Ref<ActivityInfo>> Matching(const List<Ref<ActivityInfo>>& list, Predicate keeps) {
    List<Ref<ActivityInfo>> kept;
    for (const Ref<ActivityInfo>& info : list)
        if (keeps(info)) kept.Add(info);
    return kept;
}

// Expects the list as it stands after the change; true means that at least one notice is left.
void NoticesChanged(const List<int32_t>& notices) {
    Messenger<bool>::Broadcast(MessengerKeyDefine::Key_Msg_ActivityNotice, !notices.IsEmpty());
}

}  // namespace

bool ActivityInfo::IsOpen() const {
    return TimeFrameAllows(*this) && LevelAllows(mLvlLimit, mLvlLimit.nMin, PlayerLevel());
}

bool ActivityMgr::CanShowActivity(const Ref<ActivityInfo>& info) {
    return TimeFrameAllows(*info) &&
           LevelAllows(info->mLvlLimit, info->mLvlLimit.nMin - kShownLevelsEarly, PlayerLevel());
}

bool ActivityMgr::CheckActIsOpen(int32_t id) const {
    const Ref<ActivityInfo> info = GetActivityInfo(id);
    return info && info->IsOpen();
}

// Uses the early display rule, so a tab can count as open up to ten levels before any activity in
// it can be entered. A tab without a list is closed.
bool ActivityMgr::CheckTabActIsOpen(int32_t tabId) const {
    const List<Ref<ActivityInfo>>* list = mTabActivityInfos.Find(tabId);
    return list && list->Any(&ActivityMgr::CanShowActivity);
}

bool ActivityMgr::IsAnyActOpened() const {
    return mActTabs.Keys().Any([this](int32_t tabId) { return CheckTabActIsOpen(tabId); });
}

bool ActivityMgr::CheckIsAnyCountryActOpened() const { return !GetOpenedCountryAct().IsEmpty(); }

List<int32_t> ActivityMgr::GetOpenedCountryAct() const {
    List<int32_t> opened;
    for (const int32_t id : CountryActIds)
        if (CheckActIsOpen(id)) opened.Add(id);
    return opened;
}

std::string ActivityInfo::formatMaxTimesDesc() const {
    int32_t most = mMaxTimes;
    if (mVipId != 0) {
        const auto extra =
            LuaScriptMgr::GetLuaMemberInPath<LuaFunction>("VipManager.GetVipBuyNumList")->Call<List<int32_t>>(mVipId);
        // The Lua list is indexed by the current VIP level and must reach that far. With mMaxTimes
        // 2 and an entry of 3, the maximum becomes 5.
        most += extra[Player::me()->curVipLevel()];
    }
    const auto value = [&](int32_t index) { return Player::me()->GetTaskValue(mTaskGroup, mTaskIdList[index]); };
    // The text takes a count and a maximum for each counter, and two counters share the same
    // maximum. With none, or more than two, it is returned unformatted.
    if (mTaskIdList.Count() == 1) return Format(mMaxTimesDesc, value(0), most);
    if (mTaskIdList.Count() == 2) return Format(mMaxTimesDesc, value(0), most, value(1), most);
    return mMaxTimesDesc;
}

bool ActivityInfo::isFinish() const {
    if (mTaskIdList.IsEmpty()) {
        if (mActId != kActivityFinishedByHours) return false;
        const int32_t status = CheckTimeLost();
        // Over for the day or open right now, it is finished once its red notice is gone; before
        // an opening it is not.
        return (status == -1 || status == 1) && !ActivityMgr::Instance().CanShowRedNotice(mActId);
    }
    for (const int32_t number : mTaskIdList) {
        // A counter of 1 or more keeps the activity unfinished. At 0, an activity with a function
        // type leaves the answer to Lua, where true means not finished; without a type the next
        // counter is looked at.
        if (Player::me()->GetTaskValue(mTaskGroup, number) >= 1) return false;
        if (const int32_t functionType = ActivityMgr::Instance().GetFunctionType(mActId); functionType != 0)
            return !LuaScriptMgr::GetLuaMemberInPath<LuaFunction>("UIMaterialInfo.TryGetMaterialVipEx")
                        ->Call<bool>(functionType);
    }
    return true;
}

bool ActivityInfo::checkshowNewIcon() const {
    const int32_t level = PlayerLevel();
    if (Seen(mActId) || level < mLvlLimit.nMin) return false;
    // The window is inclusive: with nMin 30 and a setting of 5, the icon shows from level 30 to 35
    // until the activity is marked as seen.
    return level <= mLvlLimit.nMin + ConstDefineMgr::Instance().mnewactivityopen;
}

void ActivityMgr::OnActivityExperience(int32_t groupid, int32_t actid, const Callback<>& callback) {
    const Ref<ActivityInfo> info = GetActivityInfo(actid);
    if (Seen(actid) || !info) return;
    const int32_t level = PlayerLevel(), lowest = info->mLvlLimit.nMin;
    // An activity on early display is not marked yet, or its new icon would be gone by the time it
    // opens. For a least level of 30, levels 20 to 29 stop here, without the callback.
    if (lowest - kShownLevelsEarly <= level && level < lowest) return;
    // Seen reads from TaskGroupId, so the mark is found again only if groupid is that same group.
    Player::me()->SetTaskValue(groupid, actid, kSeen);
    callback();
}

List<Ref<ActivityInfo>> ActivityMgr::GetCanSweepInfos() const {
    return Matching(mActivityInfos.Values(), [](const Ref<ActivityInfo>& info) {
        return info->mSweepType != -1 && !info->isFinish() && info->IsOpen();
    });
}

List<Ref<ActivityInfo>> ActivityMgr::GetAllInfoList() const {
    List<Ref<ActivityInfo>> going, finished;
    for (const auto& [tabId, list] : mTabActivityInfos)
        for (const Ref<ActivityInfo>& info : list) (info->isFinish() ? finished : going).Add(info);
    going.AddRange(finished);
    return going;
}

List<Ref<ActivityInfo>> ActivityMgr::GetAllCanDisplayActivityInfos() const {
    return Matching(GetAllInfoList(), &ActivityMgr::CanShowActivity);
}

List<Ref<ActivityInfo>> ActivityMgr::SortInfoList(const List<Ref<ActivityInfo>>& list) {
    return Matching(list, [](const Ref<ActivityInfo>& info) { return info->mTimeType == eActTimeType::allways; });
}

List<Ref<ActivityInfo>> ActivityMgr::GetActNoticeListByLevel(int32_t level) const {
    List<Ref<ActivityInfo>> notices;
    // Only the entry for exactly this level is used, and of it only the activity ids; a level
    // without one gives an empty list.
    if (const Dictionary<int32_t, int32_t>* values = mActivityNoticeDic.Find(level))
        for (const int32_t id : values->Keys())
            if (const Ref<ActivityInfo> info = GetActivityInfo(id); info && CanShowActivity(info) && !info->isFinish())
                notices.Add(info);
    return notices;
}

void ActivityMgr::AddRedNotice(int32_t id) {
    // The ids stay unique, so a repeated notice sends no events and a single removal is enough to
    // clear it.
    if (ActivityItemIDs.Contains(id)) return;
    ActivityItemIDs.Add(id);
    if (IsAnyActOpened()) Messenger<int32_t, bool>::Broadcast(MessengerKeyDefine::SetActivityRedNootice, id, true);
    NoticesChanged(ActivityItemIDs);
}

void ActivityMgr::RemoveRedNotice(int32_t id) {
    if (!ActivityItemIDs.Remove(id)) return;
    // The event for the single activity is sent only while some tab has something to show; the
    // general one follows in either case.
    if (IsAnyActOpened()) Messenger<int32_t, bool>::Broadcast(MessengerKeyDefine::SetActivityRedNootice, id, false);
    NoticesChanged(ActivityItemIDs);
}

bool ActivityMgr::CheckTabCanShowNotice(int32_t tabId) const {
    return ActivityItemIDs.Any([&](int32_t id) { return TabContainActivityID(tabId, id); });
}

bool ActivityMgr::TabContainActivityID(int32_t tabId, int32_t id) const {
    const List<Ref<ActivityInfo>>* list = mTabActivityInfos.Find(tabId);
    return list && list->Any([id](const Ref<ActivityInfo>& info) { return info->mActId == id; });
}

void ActivityMgr::GetActListFromServer() {
    RemoteProcedureCall::CallServerScript("ActivityManagerList", "ApplyActivityList");
}

// The answer replaces the whole list, and pieces that are not numbers are dropped: "12,x,45"
// leaves 12 and 45. The event is sent even if nothing is left.
void ActivityMgr::OnGetServerActList(std::string_view arg) {
    ServerActList.Clear();
    for (const std::string& piece : Text::Split(arg, ','))
        if (const auto number = TryParse<double>(piece); number && std::isfinite(*number))
            ServerActList.Add(ToInt(*number));
    Messenger<>::Broadcast(MessengerKeyDefine::Key_ActListUpdate);
}
