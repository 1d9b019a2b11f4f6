/*
 * Runs named count-downs from `FixedUpdate`, in rounds at least one real second apart. Each round
 * asks every running `Listener` to report its progress or its end, and collects the keys of those
 * that ended. While a round walks `mListenerDic`, additions and removals wait in `addKeys` and
 * `removeKeys`, and `ApplyDeferredChanges` carries them out afterwards.
 */
#include "core/TimeListener.h"

#include "base/Log.h"
#include "engine/scene/Time.h"

// The duration becomes a moment on the real clock: 30 seconds begun at 100 end after 130, and at
// 120 the progress callback is told 10.
Listener::Listener(Callback<> callBack, float timer, Callback<float> onUpdate)
    : mCallBack(std::move(callBack)), mOnUpdate(std::move(onUpdate)), mTimer(Time::Real() + timer) {}

bool Listener::Process() {
    if (Time::Real() > mTimer) {
        Guarded("The end of a count-down", mCallBack);
        return true;
    }
    if (IsProgressDue()) Guarded("The progress of a count-down", [this] { mOnUpdate(mTimer - Time::Real()); });
    return false;
}

void Listener::Dispose() {
    mCallBack = nullptr;
    mOnUpdate = nullptr;
}

FixedListener::FixedListener(uint8_t fixedTime, Callback<> callBack, float timer, Callback<float> onUpdate)
    : Listener(std::move(callBack), timer, std::move(onUpdate)), mFixedTime(fixedTime), mFixedNum(fixedTime) {}

bool FixedListener::IsProgressDue() {
    // With a `fixedTime` of 3 the counter goes 2, 1, 0, so the third round reports and the count
    // starts over. A 0 wraps to 255 first, which makes it every 256th round.
    if (--mFixedTime != 0) return false;
    mFixedTime = mFixedNum;
    return true;
}

void TimeListener::AddTimeListener(std::string_view key, Callback<> onEnd, float timeOffset, Callback<float> onUpdate) {
    AddListener(key, New<Listener>(std::move(onEnd), timeOffset, std::move(onUpdate)));
}

void TimeListener::AddFixedTimeListener(std::string_view key, uint8_t fixedTime, Callback<> onEnd, float timeOffset,
                                        Callback<float> onUpdate) {
    AddListener(key, New<FixedListener>(fixedTime, std::move(onEnd), timeOffset, std::move(onUpdate)));
}

void TimeListener::AddListener(std::string_view key, Ref<Listener> listener) {
    (bInSwitch ? addKeys : mListenerDic).Set(key, std::move(listener));
    bDispose = false;
}

void TimeListener::RemoveListener(std::string_view key) {
    // Within a round the last call wins: this drops a waiting addition, while a later addition of
    // the same key overrides the removal. The running count-down still has its turn if that has
    // not come yet.
    if (bInSwitch) {
        addKeys.Remove(key);
        removeKeys.Add(std::string(key));
    } else {
        mListenerDic.Remove(key);
    }
}

void TimeListener::AddUpdateEvent(std::string_view key, const Callback<float>& callback) {
    // Only `mListenerDic` is searched, so a count-down added during a round cannot be reached
    // until the round ends.
    if (const Ref<Listener> listener = mListenerDic.GetOr(key)) listener->AddUpdateEvent(callback);
}

void TimeListener::RemoveUpdateEvent(std::string_view key, const Callback<float>& callback) {
    if (const Ref<Listener> listener = mListenerDic.GetOr(key)) listener->RemoveUpdateEvent(callback);
}

void TimeListener::AddFinishEvent(std::string_view key, const Callback<>& callback) {
    if (const Ref<Listener> listener = mListenerDic.GetOr(key)) listener->AddFinishEvent(callback);
}

void TimeListener::RemoveFinishEvent(std::string_view key, const Callback<>& callback) {
    if (const Ref<Listener> listener = mListenerDic.GetOr(key)) listener->RemoveFinishEvent(callback);
}

void TimeListener::ProcessListeners() {
    if (mListenerDic.IsEmpty()) return;
    // Cleared here and not in `Dispose`, which a callback may call while the dictionary is being
    // walked.
    if (bDispose) {
        mListenerDic.Clear();
        removeKeys.Clear();
        return;
    }
    if (mFixedTime > Time::Real()) return;

    // Counted from now, not from the last due time, so a long pause is followed by one round and
    // not by several.
    mFixedTime = Time::Real() + 1;
    bInSwitch = true;
    for (const auto& [key, listener] : mListenerDic) {
        if (!listener->Process()) continue;
        listener->Dispose();
        removeKeys.Add(key);
    }
    bInSwitch = false;
    ApplyDeferredChanges();
}

void TimeListener::ApplyDeferredChanges() {
    // A key also found in `addKeys` was started again, perhaps by its own end callback; the `Set`
    // below replaces the old count-down.
    for (const std::string& key : removeKeys)
        if (!addKeys.ContainsKey(key)) mListenerDic.Remove(key);
    for (const auto& [key, listener] : addKeys) mListenerDic.Set(key, listener);
    removeKeys.Clear();
    addKeys.Clear();
}
