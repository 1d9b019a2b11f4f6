#pragma once

#include <string>

#include "base/Delegate.h"
#include "base/Dictionary.h"
#include "base/Marks.h"
#include "core/Singleton.h"

/// One count-down in real seconds.
class Listener : public Object {
public:
    Listener(Callback<> callBack, float timer, Callback<float> onUpdate);

    /// Reports progress, or the end; true at the end.
    bool Process();

    void AddFinishEvent(const Callback<>& callback) { mCallBack += callback; }
    void RemoveFinishEvent(const Callback<>& callback) { mCallBack -= callback; }
    void AddUpdateEvent(const Callback<float>& callback) { mOnUpdate += callback; }
    void RemoveUpdateEvent(const Callback<float>& callback) { mOnUpdate -= callback; }
    void Dispose();

private:
    /// Asked once in each round before the end.
    virtual bool IsProgressDue() { return true; }

    Callback<> mCallBack;
    Callback<float> mOnUpdate;  // told the seconds left
    float mTimer;
};

/// Reports progress only in every `fixedTime`-th round.
class FixedListener final : public Listener {
public:
    FixedListener(uint8_t fixedTime, Callback<> callBack, float timer, Callback<float> onUpdate);

private:
    bool IsProgressDue() override;

    uint8_t mFixedTime;
    uint8_t mFixedNum;
};

/// Named count-downs, looked at once a real second. Changes made by their callbacks take effect when the round ends.
class REFLECTED TimeListener final : public Singleton<TimeListener> {
public:
    /// Each replaces a count-down of the same key.
    void AddTimeListener(std::string_view key, Callback<> onEnd, float timeOffset, Callback<float> onUpdate = {});
    void AddFixedTimeListener(std::string_view key, uint8_t fixedTime, Callback<> onEnd, float timeOffset,
                              Callback<float> onUpdate = {});
    NOT_REFLECTED void AddListener(std::string_view key, Ref<Listener> listener);
    /// Calls nothing.
    void RemoveListener(std::string_view key);

    /// These do nothing unless the key is running.
    void AddUpdateEvent(std::string_view key, const Callback<float>& callback);
    void RemoveUpdateEvent(std::string_view key, const Callback<float>& callback);
    void AddFinishEvent(std::string_view key, const Callback<>& callback);
    void RemoveFinishEvent(std::string_view key, const Callback<>& callback);

    void FixedUpdate() { ProcessListeners(); }
    /// Drops everything at the next step, unless a count-down is added before that.
    void Dispose() { bDispose = true; }

private:
    void ProcessListeners();
    void ApplyDeferredChanges();

    Dictionary<std::string, Ref<Listener>> mListenerDic;
    List<std::string> removeKeys;
    Dictionary<std::string, Ref<Listener>> addKeys;
    float mFixedTime = 1;  // when the next round may run
    bool bDispose = false;
    bool bInSwitch = false;
};
