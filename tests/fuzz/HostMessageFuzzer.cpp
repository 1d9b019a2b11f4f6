/*
 * Hands one text to the bridge's login, result and logout callbacks in turn, on an idle agent; an
 * exception from one skips those after it.
 */
#include "core/sdk/NtModule.h"
#include "fuzz/Fuzzer.h"
#include "support/game/BareStartUp.h"
#include "support/game/FedAgent.h"

static const Fuzzer kFuzzer("HostMessage", [](ByteView input) {
    const Ref<NtModule> bridge = BareStartUp()->ntModule;
    Log::SetEnabled(false);
    FedAgent(DovNetAgent::ConnectionState::Idle);
    const std::string text(AsText(input));
    bridge->onSDKLoginSucess(text);
    // An empty session id is exempt from the comparison.
    if (!NtModule::SessionID.empty() && NtModule::AccountId() == NtModule::SessionID)
        throw std::logic_error("The login text would be stored");
    bridge->onU8Result(text);
    bridge->onLogout(text);
});
