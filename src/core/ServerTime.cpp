#include "base/Log.h"
#include "core/GameUtils.h"
#include "core/Utils.h"
#include "engine/scene/Time.h"

void ServerTime::Init(int64_t serverTime) {
    Log::Info("ServerTime:{0}", serverTime);
    mTimeDelta = serverTime - Utils::DateTimeToUTC(Time::LocalNow());
}

int64_t ServerTime::GetCurTime() { return Utils::DateTimeToUTC(Time::LocalNow()) + mTimeDelta; }

DateTime ServerTime::GetCurDateTime() { return Utils::UTCToDateTime(static_cast<uint32_t>(GetCurTime())); }

uint32_t Utils::DateTimeToUTC(DateTime time) {
    return static_cast<uint32_t>(time.AddSeconds(-Time::ZoneOffsetSeconds()).UnixMilliseconds() / 1000);
}

DateTime Utils::UTCToDateTime(uint32_t utc) { return GameUtils::UnixTimeToDateTime(utc); }

DateTime GameUtils::UnixTimeToDateTime(int64_t unixtime) {
    return Utils::dateTime1970.AddSeconds(unixtime + Time::ZoneOffsetSeconds());
}

int64_t GameUtils::GetTime() { return ServerTime::GetCurTime(); }
