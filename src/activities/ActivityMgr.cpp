#include "activities/ActivityMgr.h"

#include "base/Log.h"

bool ActivityInfo::IsOpen() const {
    Unbuilt("ActivityInfo::IsOpen");
    return {};
}

bool ActivityInfo::CheckCurrWeekOfDay() const {
    Unbuilt("ActivityInfo::CheckCurrWeekOfDay");
    return {};
}

int32_t ActivityInfo::CheckTimeLost() const {
    Unbuilt("ActivityInfo::CheckTimeLost");
    return {};
}

int32_t ActivityInfo::TimePeriod() const {
    Unbuilt("ActivityInfo::TimePeriod");
    return {};
}

int32_t ActivityInfo::TimeInterval() const {
    Unbuilt("ActivityInfo::TimeInterval");
    return {};
}

int32_t ActivityInfo::startTime() const {
    Unbuilt("ActivityInfo::startTime");
    return {};
}

int32_t ActivityInfo::endTime() const {
    Unbuilt("ActivityInfo::endTime");
    return {};
}

int32_t ActivityInfo::CompareTo(const Ref<ActivityInfo>&) const {
    Unbuilt("ActivityInfo::CompareTo");
    return {};
}

std::string ActivityInfo::formatMaxTimesDesc() const {
    Unbuilt("ActivityInfo::formatMaxTimesDesc");
    return {};
}

bool ActivityInfo::isFinish() const {
    Unbuilt("ActivityInfo::isFinish");
    return {};
}

bool ActivityInfo::checkshowNewIcon() const {
    Unbuilt("ActivityInfo::checkshowNewIcon");
    return {};
}

std::optional<std::pair<int32_t, int32_t>> ActivityInfo::CurrentOrNextInterval() const {
    Unbuilt("ActivityInfo::CurrentOrNextInterval");
    return {};
}

void ActivityMgr::LoadActivityTitle(std::string_view, ByteView) { Unbuilt("ActivityMgr::LoadActivityTitle"); }

void ActivityMgr::LoadActivity(std::string_view, ByteView) { Unbuilt("ActivityMgr::LoadActivity"); }

void ActivityMgr::LoadActivityBaseInfo(std::string_view, ByteView) { Unbuilt("ActivityMgr::LoadActivityBaseInfo"); }

void ActivityMgr::LoadActivityValue(std::string_view, ByteView) { Unbuilt("ActivityMgr::LoadActivityValue"); }

void ActivityMgr::LoadWeekCalendar(std::string_view, ByteView) { Unbuilt("ActivityMgr::LoadWeekCalendar"); }

void ActivityMgr::LoadActivityNotice(std::string_view, ByteView) { Unbuilt("ActivityMgr::LoadActivityNotice"); }

std::optional<List<Ref<ActivityInfo>>> ActivityMgr::GetInfoListByTab(int32_t) const {
    Unbuilt("ActivityMgr::GetInfoListByTab");
    return {};
}

int32_t ActivityMgr::GetFunctionType(int32_t) const {
    Unbuilt("ActivityMgr::GetFunctionType");
    return {};
}

int32_t ActivityMgr::GetIncreaseLevel(int32_t, int32_t) const {
    Unbuilt("ActivityMgr::GetIncreaseLevel");
    return {};
}

bool ActivityMgr::CanShowActivity(const Ref<ActivityInfo>&) {
    Unbuilt("ActivityMgr::CanShowActivity");
    return {};
}

bool ActivityMgr::CheckActIsOpen(int32_t) const {
    Unbuilt("ActivityMgr::CheckActIsOpen");
    return {};
}

bool ActivityMgr::CheckTabActIsOpen(int32_t) const {
    Unbuilt("ActivityMgr::CheckTabActIsOpen");
    return {};
}

bool ActivityMgr::IsAnyActOpened() const {
    Unbuilt("ActivityMgr::IsAnyActOpened");
    return {};
}

bool ActivityMgr::CheckIsAnyCountryActOpened() const {
    Unbuilt("ActivityMgr::CheckIsAnyCountryActOpened");
    return {};
}

List<int32_t> ActivityMgr::GetOpenedCountryAct() const {
    Unbuilt("ActivityMgr::GetOpenedCountryAct");
    return {};
}

bool ActivityMgr::ParseDayParam(std::string_view, DateTime) {
    Unbuilt("ActivityMgr::ParseDayParam");
    return {};
}

std::string ActivityMgr::ParseDayParam(const Ref<ActivityInfo>&) {
    Unbuilt("ActivityMgr::ParseDayParam");
    return {};
}

std::string ActivityMgr::ParseDayParam(eActDateType, std::string_view, std::string_view) {
    Unbuilt("ActivityMgr::ParseDayParam");
    return {};
}

std::string ActivityMgr::ParseTimeParam(const Ref<ActivityInfo>&) {
    Unbuilt("ActivityMgr::ParseTimeParam");
    return {};
}

std::string ActivityMgr::ParseTimeParam(eActTimeType, std::string_view, std::string_view) {
    Unbuilt("ActivityMgr::ParseTimeParam");
    return {};
}

std::string ActivityMgr::ParseToIntervalStr(std::string_view, std::string_view) {
    Unbuilt("ActivityMgr::ParseToIntervalStr");
    return {};
}

DateTime ActivityMgr::ParseToDateTime(DateTime, int32_t) {
    Unbuilt("ActivityMgr::ParseToDateTime");
    return {};
}

int32_t ActivityMgr::ParseActOpen(eActTimeType, std::string_view, std::string_view) {
    Unbuilt("ActivityMgr::ParseActOpen");
    return {};
}

List<Ref<ActivityInfo>> ActivityMgr::GetCanSweepInfos() const {
    Unbuilt("ActivityMgr::GetCanSweepInfos");
    return {};
}

List<Ref<ActivityInfo>> ActivityMgr::GetAllInfoList() const {
    Unbuilt("ActivityMgr::GetAllInfoList");
    return {};
}

List<Ref<ActivityInfo>> ActivityMgr::GetAllCanDisplayActivityInfos() const {
    Unbuilt("ActivityMgr::GetAllCanDisplayActivityInfos");
    return {};
}

List<Ref<ActivityInfo>> ActivityMgr::SortInfoByOpenTime(const List<Ref<ActivityInfo>>&) {
    Unbuilt("ActivityMgr::SortInfoByOpenTime");
    return {};
}

List<Ref<ActivityInfo>> ActivityMgr::SortInfoList(const List<Ref<ActivityInfo>>&) {
    Unbuilt("ActivityMgr::SortInfoList");
    return {};
}

List<Ref<ActivityInfo>> ActivityMgr::GetActNoticeListByLevel(int32_t) const {
    Unbuilt("ActivityMgr::GetActNoticeListByLevel");
    return {};
}

void ActivityMgr::AddRedNotice(int32_t) { Unbuilt("ActivityMgr::AddRedNotice"); }

void ActivityMgr::RemoveRedNotice(int32_t) { Unbuilt("ActivityMgr::RemoveRedNotice"); }

bool ActivityMgr::CheckTabCanShowNotice(int32_t) const {
    Unbuilt("ActivityMgr::CheckTabCanShowNotice");
    return {};
}

bool ActivityMgr::TabContainActivityID(int32_t, int32_t) const {
    Unbuilt("ActivityMgr::TabContainActivityID");
    return {};
}

void ActivityMgr::GetActListFromServer() { Unbuilt("ActivityMgr::GetActListFromServer"); }

void ActivityMgr::OnGetServerActList(std::string_view) { Unbuilt("ActivityMgr::OnGetServerActList"); }

Ref<ActivityInfo> ActivityMgr::FindOrAdd(int32_t, bool&) {
    Unbuilt("ActivityMgr::FindOrAdd");
    return {};
}
void ActivityMgr::OnActivityExperience(int32_t, int32_t, const Callback<>&) {
    Unbuilt("ActivityMgr::OnActivityExperience");
}
