/*
 * Drives all managers through their life: start-up, logic ticks, frame updates, login, server
 * switch and shutdown. A step is an index into a table of member functions; ForEach takes the
 * function from there and runs it on each manager through Call, which catches and counts what is
 * thrown. Init has to succeed before messages from the rest of the game reach the managers,
 * because it subscribes to them last.
 */
#include "core/managers/GameManagers.h"

#include "base/Log.h"
#include "base/Numbers.h"
#include "core/GameUtils.h"
#include "core/MessengerKeyDefine.h"
#include "engine/scene/Time.h"

namespace {

/// A backlog of more ticks than this is skipped.
constexpr float kLongestCatchUp = 1800;

// A step's name for the log and the function to run. The Step value is the index, so a new step
// needs its entry at the same position.
struct StepCall {
    std::string_view name;
    void (ManagerBasic::*operation)();
};

/// In the order of `GameManagers::Step`. `InitMgr` answers, and so is called on its own.
constexpr StepCall kStepCalls[] = {
    {"InitMgr", nullptr},
    {"UnInitMgr", &ManagerBasic::UnInitMgr},
    {"Update", &ManagerBasic::Update},
    {"FixedUpdate", &ManagerBasic::FixedUpdate},
    {"LateUpdate", &ManagerBasic::LateUpdate},
    {"LogicUpdate", &ManagerBasic::LogicUpdate},
    {"OnConfigLoadFinish", &ManagerBasic::OnConfigLoadFinish},
    {"OnLoginEnd", &ManagerBasic::OnLoginEnd},
    {"OnLogout", &ManagerBasic::OnLogout},
    {"OnSwitchServer", &ManagerBasic::OnSwitchServer},
    {"OnSwitchServerEnd", &ManagerBasic::OnSwitchServerEnd},
};

}  // namespace

GameManagers::GameManagers(List<Ref<ManagerBasic>> managers)
    : mManagerList(std::move(managers)), mFailures(decltype(mFailures)::Filled(mManagerList.Count(), {})) {}

template <class Work>
void GameManagers::Call(int32_t index, Step step, Work&& work) {
    // Only exceptions derived from std::exception stop here. The count is kept per manager and
    // step, so a manager that fails in both Update and LogicUpdate is logged once for each.
    try {
        work();
    } catch (const std::exception& error) {
        // A manager that fails in every tick would otherwise fill the log 18 times a second.
        if (mFailures[index][step]++ == 0)
            Log::Error("{0}.{1} failed: {2}", mManagerList[index]->GetName(), kStepCalls[step].name, error.what());
    }
}

bool GameManagers::Init() {
    for (int32_t index = 0; index < mManagerList.Count(); ++index) {
        ManagerBasic& manager = *mManagerList[index];
        // Stays false when InitMgr throws, because the assignment is then never reached.
        bool isReady = false;
        Call(index, kInitMgr, [&] { isReady = manager.InitMgr(); });
        if (isReady) continue;
        Log::Error("{0} Init Failed!!", manager.GetName());
        return false;
    }
    // Reached only when every manager is ready, so a failed start leaves no subscription behind.
    mSubscriptions.Add(MessengerKeyDefine::Key_PlayerLoginEnd, {this, &GameManagers::OnLoginOver});
    mSubscriptions.Add(MessengerKeyDefine::Key_ExchangeServer, {this, &GameManagers::OnSwitchServer});
    mSubscriptions.Add(MessengerKeyDefine::Key_ExchangeServerOver, {this, &GameManagers::OnSwitchServerOver});
    mSubscriptions.Add(MessengerKeyDefine::Key_ConfigLoadFinish, {this, &GameManagers::OnConfigLoadFinish});
    return true;
}

void GameManagers::UnInit() {
    ForEach(kUnInitMgr);
    mSubscriptions.RemoveAll();
}

void GameManagers::Update() {
    // The tick that the clock should have reached: at 18 ticks a second, 2.5 s give 45.
    const auto target = ToInt<uint32_t>(Time::Now() * GameUtils::FramePerSecondInServer);
    while (gameFrameCount < target) {
        ForEach(kLogicUpdate);
        // From tick 0 with a target of 2000, one logic update runs and the clock jumps to 2000.
        // With a target of 1800 all 1800 ticks run, as the comparison is strict.
        const bool isFarBehind = static_cast<float>(gameFrameCount) + kLongestCatchUp < static_cast<float>(target);
        gameFrameCount = isFarBehind ? target : gameFrameCount + 1;
        Log::SetTick(gameFrameCount);
    }
    ForEach(kUpdate);
}

void GameManagers::Logout() {
    // Also ends a switch that a logout cuts short. Here and in the two switch handlers the flag
    // changes first, so the managers already see its new value.
    isSwitchingServer = false;
    ForEach(kOnLogout);
}

void GameManagers::OnSwitchServer() {
    isSwitchingServer = true;
    ForEach(kOnSwitchServer);
}

void GameManagers::OnSwitchServerOver() {
    isSwitchingServer = false;
    ForEach(kOnSwitchServerEnd);
}

int32_t GameManagers::FailureCount(const ManagerBasic& manager) const {
    int32_t count = 0;
    for (int32_t index = 0; index < mManagerList.Count(); ++index) {
        // Compares addresses, not names; a manager that is not in the list gives 0.
        if (mManagerList[index].Get() != &manager) continue;
        for (const int32_t failures : mFailures[index]) count += failures;
    }
    return count;
}

void GameManagers::ForEach(Step step) {
    // Null for kInitMgr, so that step must not be passed here.
    const auto operation = kStepCalls[step].operation;
    for (int32_t index = 0; index < mManagerList.Count(); ++index) {
        ManagerBasic& manager = *mManagerList[index];
        Call(index, step, [&] { (manager.*operation)(); });
    }
}
