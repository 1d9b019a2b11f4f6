/*
 * Runs named alarms on a clock that is set once from outside and then advanced each frame by the
 * real time that has passed. Every frame, ClockSwing moves the clock and hands each alarm to
 * CheckAlarm, which reports progress, fires what is due, and then repeats or removes it. Nothing
 * runs until SetSystemTime has been called.
 */
#include "core/AlarmManager.h"

#include "base/Immortal.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "engine/scene/LocalZone.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"

namespace {

// An alarm due at 100000 still gets its callback at 109999, but not at 110000.
constexpr int64_t kLatestCallbackMillis = 9999;

}  // namespace

AlarmManager& AlarmManager::Instance() {
    Ref<AlarmManager>& mInstance = Immortal<Ref<AlarmManager>>();
    if (!mInstance) mInstance = Scene::FindComponent<AlarmManager>();
    // An instance found in the scene is used as it is; one created here is kept when scenes
    // change.
    if (!mInstance) {
        mInstance = SceneObject::Create("_AlarmManagers")->AddComponent<AlarmManager>();
        mInstance->Owner()->KeepAcrossScenes();
    }
    return *mInstance;
}

void AlarmManager::SetSystemTime(int64_t millis) {
    mTime = static_cast<double>(millis);
    // Restarts the measurement, so the next frame adds just the time since this call and not time
    // that the new value already contains.
    mPreTime = Time::Real();
    Log::Info("SetSystemTime");
}

int64_t AlarmManager::currentTimeMillis() const { return ToInt<int64_t>(mTime); }

void AlarmManager::SetAlarm(std::string_view name, int64_t triggerAtMillis, UpdateCallBack updateCallBack,
                            Callback<> finishCallBack) {
    SetRepeating(name, triggerAtMillis, 0, std::move(updateCallBack), std::move(finishCallBack));
}

void AlarmManager::SetRepeating(std::string_view name, int64_t triggerAtMillis, int64_t intervalMillis,
                                UpdateCallBack updateCallBack, Callback<> finishCallBack) {
    // A new object is stored even under an existing name, which lets CheckAlarm tell a replacement
    // from the alarm it was given.
    AlarmClockInfo& alarm = *mClockDic.Set(name, New<AlarmClockInfo>());
    alarm.startTime = currentTimeMillis();
    alarm.triggerTime = std::max<int64_t>(triggerAtMillis, 0);
    alarm.intervalMillis = intervalMillis;
    alarm.updateCallBack = std::move(updateCallBack);
    alarm.finishCallBack = std::move(finishCallBack);
}

void AlarmManager::ClockSwing() {
    if (currentTimeMillis() < 0) {
        Log::Warning("[{0}] need to invoke SetSystemTime(long) at first", "AlarmManager");
        return;
    }
    const float now = Time::Real();
    // The exchange stores the new reading and yields the old one: from 2.00 to 2.05 seconds the
    // clock gains about 50 milliseconds.
    mTime += static_cast<double>((now - std::exchange(mPreTime, now)) * 1000);

    for (const auto& entry : mClockDic)
        if (const Ref<AlarmClockInfo> alarm = mClockDic.GetOr(entry.first)) CheckAlarm(entry.first, alarm);
}

void AlarmManager::CheckAlarm(std::string_view name, const Ref<AlarmClockInfo>& alarm) {
    // A callback may cancel this alarm, or set another under its name.
    const auto isStillSet = [&] { return mClockDic.GetOr(name) == alarm; };
    const int64_t now = currentTimeMillis();
    // Comes before the test for being due, so the progress callback is also told of the moment
    // when the alarm goes off.
    Guarded("The progress of an alarm", [&] { alarm->updateCallBack(alarm->startTime, now, alarm->triggerTime); });
    if (now < alarm->triggerTime || !isStillSet()) return;

    if (now - alarm->triggerTime <= kLatestCallbackMillis) Guarded("An alarm", alarm->finishCallBack);
    if (alarm->intervalMillis != 0) {
        alarm->startTime = now;
        // Counts from the planned time, so delays do not add up: due at 1000 with an interval of
        // 500 and handled at 1030, it is next due at 1500. After a long gap it catches up by one
        // interval a frame.
        alarm->triggerTime += alarm->intervalMillis;
    } else if (isStillSet()) {
        CancelAlarm(name);
    }
}

// Where the local epoch reads 08:00 on 1 January 1970, 09:00 of that day gives 3600000.
// UnixTimeToDateTime adds the same offset back, so the two must change together.
int64_t AlarmManagerHelper::DateTimeToUnixTime(DateTime local) {
    return local.UnixMilliseconds() - LocalZone::Epoch().UnixMilliseconds();
}

DateTime AlarmManagerHelper::UnixTimeToDateTime(int64_t millis) {
    return DateTime::FromUnixMilliseconds(LocalZone::Epoch().UnixMilliseconds() + millis);
}
