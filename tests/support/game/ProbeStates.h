/*
 * States that do nothing but write down the calls they get, so that a test can compare the order
 * of a state manager's calls with one string.
 */
#pragma once

#include "app/StateManager.h"
#include "base/Format.h"
#include "base/Immortal.h"

namespace Probe {

/// Writes each call into a diary that all share.
class State : public GameState {
public:
    static std::string& Diary() { return Immortal<std::string, State>(); }

    bool failsEntry = false;
    /// Changed to in the next update.
    std::string next;

    void OnEnter() override {
        Note("enter");
        // The call is noted first, so a failed entry still shows in the diary.
        if (failsEntry) throw Error("broken");
    }
    void OnExit() override { Note("exit"); }
    void OnOverlap() override { Note("overlap"); }
    void OnResume() override { Note("resume"); }
    void OnAbandon() override { Note("abandon"); }
    void Update() override {
        Note("update");
        // Emptied before the change, so it is asked for only once.
        if (!next.empty()) StateManager::Instance()->ChangeState(std::exchange(next, {}));
    }

private:
    // A name that ends in A gives "enterA ".
    void Note(std::string_view call) const { Diary() += Format("{0}{1} ", call, Name().back()); }
};

class A final : public State {};
class B final : public State {};
class C final : public State {};

}  // namespace Probe
