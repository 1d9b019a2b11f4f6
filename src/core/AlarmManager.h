#pragma once

#include <string>

#include "base/DateTime.h"
#include "base/Dictionary.h"
#include "engine/scene/Component.h"

/// Named alarms on the server's wall clock, in Unix milliseconds.
class AlarmManager final : public Component {
public:
    /// Told, every frame, when the alarm was set or last repeated, the time now, and when it goes off.
    using UpdateCallBack = Callback<int64_t, int64_t, int64_t>;

    static AlarmManager& Instance();

    void SetSystemTime(int64_t millis);
    /// -1 until the time is set.
    int64_t currentTimeMillis() const;

    /// Each replaces an alarm of the same name. One that is found long overdue goes off without its callback.
    void SetAlarm(std::string_view name, int64_t triggerAtMillis, UpdateCallBack updateCallBack,
                  Callback<> finishCallBack);
    void SetRepeating(std::string_view name, int64_t triggerAtMillis, int64_t intervalMillis,
                      UpdateCallBack updateCallBack, Callback<> finishCallBack);
    void CancelAlarm(std::string_view name) { mClockDic.Remove(name); }
    bool isHaveAlarm(std::string_view name) const { return mClockDic.ContainsKey(name); }

private:
    struct AlarmClockInfo : Object {
        int64_t startTime = 0;
        int64_t triggerTime = 0;
        int64_t intervalMillis = 0;  // 0 goes off once
        UpdateCallBack updateCallBack;
        Callback<> finishCallBack;
    };

    void OnFrame() override { ClockSwing(); }
    void OnQuit() override { DestroyNow(Owner()); }
    void ClockSwing();
    void CheckAlarm(std::string_view name, const Ref<AlarmClockInfo>& alarm);

    double mTime = -1;
    float mPreTime = 0;
    Dictionary<std::string, Ref<AlarmClockInfo>> mClockDic;
};

/// Between local calendar times and Unix milliseconds.
class REFLECTED AlarmManagerHelper {
public:
    static int64_t DateTimeToUnixTime(DateTime local);
    static DateTime UnixTimeToDateTime(int64_t millis);
};
