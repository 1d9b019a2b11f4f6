/*
 * Keeps server time as an offset in whole seconds: if `Init` gets 1000 while the device reads 900,
 * the offset is 100, and a device reading of 905 gives 1005. Before `Init` the device's own time
 * is given.
 */
#include "core/ServerTime.h"

#include "base/Log.h"
#include "core/GameUtils.h"
#include "core/Utils.h"
#include "engine/scene/LocalZone.h"
#include "engine/scene/Time.h"

namespace {

uint32_t WrappedSeconds(DateTime utc) { return static_cast<uint32_t>(utc.UnixMilliseconds() / 1000); }

}  // namespace

void ServerTime::Init(int64_t serverTime) {
    Log::Info("ServerTime:{0}", serverTime);
    mTimeDelta = serverTime - WrappedSeconds(Time::UtcNow());
}

int64_t ServerTime::GetCurTime() { return WrappedSeconds(Time::UtcNow()) + mTimeDelta; }

DateTime ServerTime::GetCurDateTime() { return Utils::UTCToDateTime(static_cast<uint32_t>(GetCurTime())); }

uint32_t Utils::DateTimeToUTC(DateTime time) { return WrappedSeconds(LocalZone::ToUtc(time)); }

DateTime Utils::UTCToDateTime(uint32_t utc) { return GameUtils::UnixTimeToDateTime(utc); }

// Counts from the epoch of the local zone, so the result is local time; `DateTimeToUTC` converts
// back.
DateTime GameUtils::UnixTimeToDateTime(int64_t unixtime) { return LocalZone::Epoch().AddSeconds(unixtime); }

int64_t GameUtils::GetTime() { return ServerTime::GetCurTime(); }
