#pragma once

#include <string_view>

#include "base/Delegate.h"
#include "base/Marks.h"

/// One cooldown in game seconds, which its owner updates every frame.
class REFLECTED Cooldown : public Object {
public:
    /// Told the seconds left and the whole length.
    Callback<float, float> onUpdate;
    Callback<> onUpdateEnd;
    bool isEnabled = false;

    /// False, changing nothing, unless it outlasts the running one.
    virtual bool SetCDTime(float leftSeconds);
    virtual bool DecCDTime(float seconds);
    /// One that is partly over.
    virtual bool SetCDTime(float leftSeconds, float totalSeconds);
    /// Stops the callbacks; the time keeps running out.
    virtual void Pause() { isEnabled = false; }
    virtual bool Resume() { return isEnabled = true; }
    virtual void UpdateEnd();
    /// True when it has cooled down: no time is left.
    virtual bool isCooldown() const { return cooldownLeftTime() == 0; }

    void Update();
    void EndUpdate() { UpdateEnd(); }

    float cooldownTime() const { return mCDTime; }
    float cooldownEndTime() const { return mCDEndTime; }
    float cooldownLeftTime() const;

private:
    float mCDTime = 0;
    float mCDEndTime = 0;
};

/// Named rate limits, in real time.
class REFLECTED OperateCD {
public:
    static bool CanOperate(std::string_view cdName);
    /// When it may run, bars it for `cd` milliseconds and gives true.
    static bool Operate(std::string_view cdName, uint32_t cd);
    static void Reset(std::string_view cdName);
};
