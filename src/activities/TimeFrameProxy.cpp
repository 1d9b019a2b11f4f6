/*
 * Gathers the server's time frames batch by batch, and with the last batch derives one record per
 * named class and settles those already decided. State queries then go through GetState, which
 * compares the clock with the opening time and keeps a final answer in the class record. All data
 * is static, so every caller shares it. The start time must be set before Create runs, because
 * Create already asks for states.
 */
#include "activities/TimeFrameProxy.h"

#include <algorithm>

#include "base/Numbers.h"
#include "base/Text.h"
#include "core/GameUtils.h"
#include "lua/LuaValues.h"

namespace {

constexpr std::string_view kLevelClass = "OpenLevel";
constexpr int32_t kNoLevelLimit = 150;
constexpr int32_t kOpen = 1;
constexpr int32_t kNotYet = 0;
constexpr int32_t kNever = -1;
constexpr int32_t kFirstBatch = 1;
constexpr int32_t kLastBatch = -1;

/// Wraps as the server's 32-bit arithmetic does: the sum is taken modulo 2^32, so that a far day or time does not
/// overflow.
int32_t OpenTime(int32_t start, int32_t day, int32_t hhmm) {
    // Day 1 adds no days, and the hours and minutes are split off HHMM by 100: day 2 at 930 gives
    // start + 86400 + 9 * 3600 + 30 * 60, which is start + 120600.
    const uint32_t seconds = static_cast<uint32_t>(start) + (static_cast<uint32_t>(day) - 1U) * kSecondsPerDay +
                             static_cast<uint32_t>(hhmm / 100) * kSecondsPerHour +
                             static_cast<uint32_t>(hhmm % 100) * kSecondsPerMinute;
    return static_cast<int32_t>(seconds);
}

/// A text the scripts may leave out.
std::string TextOf(const LuaTable& row, std::string_view key) {
    return row.ContainsKey(key) ? row.Get<std::string>(key) : std::string();
}

TIMEFRAME ReadFrame(const LuaTable& row) {
    return {.nId = row.Get<int32_t>("nId"),
            .szName = TextOf(row, "szName"),
            .nTimeFrame = row.Get<int32_t>("nTimeFrame"),
            .nTimeFrameTime = row.Get<int32_t>("nTimeFrameTime"),
            .szClassName = TextOf(row, "szClassName"),
            .nPriority = row.Get<int32_t>("nPriority"),
            .nShow = row.Get<int32_t>("nShow"),
            .szDesc = TextOf(row, "szDesc"),
            .TexName = TextOf(row, "szTexName")};
}

}  // namespace

void TimeFrameProxy::OnReceive(const Ref<LuaTable>& tbConfig, int32_t nNum, int32_t nServerStartSec) {
    // Only batch 1 replaces the old list; batches that come before any first one find no
    // dictionary and are dropped.
    if (nNum == kFirstBatch) mDicTimeFrame.emplace();
    if (mDicTimeFrame)
        for (const Any& key : tbConfig->Keys()) {
            const TIMEFRAME frame = ReadFrame(*tbConfig->Get<LuaTable>(key));
            mDicTimeFrame->Add(frame.nId, frame);
        }
    // The rows of the closing batch have been added by now, so Create sees the whole list.
    if (nNum == kLastBatch) {
        mStarServerTime = nServerStartSec;
        // Create only adds entries, so the dictionary is made anew here, which also forgets the
        // states decided for the previous list.
        mDicTimeFrameClass.emplace();
        Create();
    }
}

void TimeFrameProxy::Create() {
    if (!mDicTimeFrame || !mDicTimeFrameClass) return;
    for (const auto& [id, frame] : *mDicTimeFrame) {
        if (frame.szClassName.empty()) continue;
        mDicTimeFrameClass->Add(frame.szClassName, {kNotYet, frame.nTimeFrame, frame.nTimeFrameTime});
        // Called for its side effect: it stores the state of a class that is already open or never
        // opens.
        GetState(frame.szClassName);
    }
}

int32_t TimeFrameProxy::GetState(std::string_view szClass) {
    if (!mDicTimeFrameClass) return kNotYet;
    TIMEFRAME_CLASS* frameClass = mDicTimeFrameClass->Find(szClass);
    if (!frameClass) return kNever;
    // Open and never are final. A later change of the start time does not alter a class that has
    // reached either of them.
    if (frameClass->nOpenState != kNotYet) return frameClass->nOpenState;
    if (frameClass->nTimeFame < 0) return frameClass->nOpenState = kNever;
    if (frameClass->nTimeFame == 0) return frameClass->nOpenState = kOpen;
    // A start time of 0 means that none is known, so the class stays undecided.
    if (mStarServerTime == 0) return kNotYet;
    const auto now = static_cast<int32_t>(GameUtils::GetTime());
    const bool opened = now >= OpenTime(mStarServerTime, frameClass->nTimeFame, frameClass->nTimeFrameTime);
    // Storing "not yet" is the same as leaving the class undecided, so the next call compares the
    // clock again.
    return frameClass->nOpenState = opened ? kOpen : kNotYet;
}

int32_t TimeFrameProxy::GetTime(std::string_view szClass) {
    const TIMEFRAME_CLASS* frameClass = mDicTimeFrameClass ? mDicTimeFrameClass->Find(szClass) : nullptr;
    if (!frameClass || frameClass->nTimeFame == 0) return mStarServerTime;
    return OpenTime(mStarServerTime, frameClass->nTimeFame, frameClass->nTimeFrameTime);
}

int32_t TimeFrameProxy::GetMaxLevelLimit() {
    std::optional<int32_t> highest;
    if (mDicTimeFrameClass)
        for (const std::string& name : mDicTimeFrameClass->Keys()) {
            // GetState is asked rather than the stored field, so a class whose time has just come
            // counts at once.
            if (!name.starts_with(kLevelClass) || GetState(name) != kOpen) continue;
            // "OpenLevel89" yields 89; a name whose rest is not a number is passed over. With 69
            // and 89 both open the result is 89.
            if (const auto level = TryParse<int32_t>(Text::Replace(name, kLevelClass, "")))
                highest = std::max(highest.value_or(*level), *level);
        }
    return highest.value_or(kNoLevelLimit);
}

// Works from the frames and not the classes, so a frame without a class name is listed too, and
// one that has opened stays listed.
List<ActTimeFrameDisplayData> TimeFrameProxy::GetAllDisplayTimeFrame() {
    List<ActTimeFrameDisplayData> rows;
    if (mDicTimeFrame)
        for (const auto& [id, frame] : *mDicTimeFrame)
            if (frame.nShow >= 1)
                rows.Add({frame.nId, frame.szName, frame.szDesc,
                          OpenTime(mStarServerTime, frame.nTimeFrame, frame.nTimeFrameTime), frame.TexName});
    return rows;
}
