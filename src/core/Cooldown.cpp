/*
 * Times cooldowns by storing when they end rather than counting down. A Cooldown's Update turns
 * the time left into progress calls, then ends it once through UpdateEnd. OperateCD keeps one
 * table for the process, from a name to the millisecond at which it is free again.
 */
#include "core/Cooldown.h"

#include "base/Dictionary.h"
#include "base/Immortal.h"
#include "base/Numbers.h"
#include "engine/scene/Time.h"

namespace {

struct RateLimits {
    Stopwatch watch;
    Dictionary<std::string, int64_t> cds;  // the millisecond from which each may run again

    int64_t Now() const { return ToInt<int64_t>(watch.ElapsedMilliseconds()); }
};

RateLimits& Limits() { return Immortal<RateLimits>(); }

}  // namespace

bool Cooldown::SetCDTime(float leftSeconds) {
    // The difference goes negative once the end has passed, so after an end 3 seconds ago even 0
    // is accepted.
    return leftSeconds > mCDEndTime - Time::Now() && Cooldown::SetCDTime(leftSeconds, leftSeconds);
}

bool Cooldown::DecCDTime(float seconds) {
    mCDTime -= seconds;
    // Moving the length and the end together keeps the time already spent: 6 left of 10, less 2,
    // is 4 left of 8.
    mCDEndTime -= seconds;
    return true;
}

bool Cooldown::SetCDTime(float leftSeconds, float totalSeconds) {
    mCDTime = totalSeconds;
    mCDEndTime = Time::Now() + leftSeconds;
    return isEnabled = true;
}

void Cooldown::UpdateEnd() {
    // All state is cleared before the callback, so that a listener can start the next cooldown
    // without having it wiped.
    isEnabled = false;
    mCDTime = mCDEndTime = 0;
    onUpdateEnd();
}

void Cooldown::Update() {
    if (!isEnabled) return;
    if (cooldownLeftTime() > 0)
        onUpdate(cooldownLeftTime(), mCDTime);
    else
        UpdateEnd();
}

float Cooldown::cooldownLeftTime() const { return std::max(0.0f, mCDEndTime - Time::Now()); }

// An unknown name counts as 0, which the stopwatch has already reached, so it may run.
bool OperateCD::CanOperate(std::string_view cdName) { return Limits().Now() >= Limits().cds.GetOr(cdName); }

bool OperateCD::Operate(std::string_view cdName, uint32_t cd) {
    if (!CanOperate(cdName)) return false;
    Limits().cds.Set(cdName, Limits().Now() + cd);
    return true;
}

void OperateCD::Reset(std::string_view cdName) { Limits().cds.Set(cdName, 0); }
