/*
 * Loads the table of special states into an array indexed by state, and sets up the state handlers
 * when the manager starts.
 */
#include "combat/states/SpecialStateMgr.h"

#include "data/TabFileEx.h"

namespace {

/// By state; the last state has none.
constexpr std::array kStateNames{"hurt",    "weak",   "slowall", "burn",   "stun",       "fixed",   "palsy",
                                 "slowrun", "freeze", "confuse", "knock",  "drag",       "silence", "zhican",
                                 "float",   "poison", "hide",    "shield", "suddendeath"};

}  // namespace

bool SpecialStateMgr::InitMgr() {
    SpecialState::Init();
    return true;
}

void SpecialStateMgr::OnLoadConfig(std::string_view, ByteView data) {
    const TabFileEx table(data);
    const SpecialState::Columns columns(table);
    for (const TabRow& row : table.Rows()) {
        // The place in kStateNames is the state's number, so the order of the names must match
        // NPC_STATE: "stun" is at 4. Rows with other names are skipped.
        const auto index = std::ranges::find(kStateNames, row.String(columns.name)) - kStateNames.begin();
        if (index == std::ssize(kStateNames)) continue;
        // When a name comes twice, the later row wins.
        mSpecialStates[index] = New<SpecialState>();
        mSpecialStates[index]->LoadData(static_cast<NPC_STATE>(index), row, columns);
    }
}

Ref<SpecialState> SpecialStateMgr::GetState(NPC_STATE state) const {
    // A negative state turns into a huge index, fails the range check and yields null.
    const auto index = static_cast<size_t>(state);
    return index < mSpecialStates.size() ? mSpecialStates[index] : nullptr;
}
