#pragma once

#include <string>

#include "base/Marks.h"
#include "base/Ref.h"
#include "data/TabFileEx.h"
#include "proto/WorldEnums.h"

class Npc;
struct NpcAttribGroupState;

/// A control state that the server puts on entities, such as a stun or a slow: its row of the table, and, in the
/// static operations, what it does to an entity. The client only ever counts one down.
class REFLECTED SpecialState final : public Object {
public:
    using Handler = void (*)(Npc& npc, NpcAttribGroupState& state);

    bool LockItem = false;
    bool LockSkill = false;

    /// The columns of the table of states, found once for the table.
    struct Columns;
    NOT_REFLECTED void LoadData(NPC_STATE state, const TabRow& row, const Columns& columns);
    /// Names the entity's graphics node, and the state effect that it plays.
    int32_t GetSpecialId() const { return mStateSpecialId; }
    int32_t GetPriority() const { return mStatePriority; }
    const std::string& GetDesc() const { return mDesc; }
    const std::string& GetHeadIcon() const { return mHeadWord; }
    bool HasHeadIcon() const { return !mHeadWord.empty(); }

    /// Starts over with the game's own handlers.
    static void Init();
    /// These throw `ArgumentError` for an invalid state, or one that has such a handler.
    NOT_REFLECTED static void AddReceiveHandler(NPC_STATE state, Handler handler);
    NOT_REFLECTED static void AddEndHandler(NPC_STATE state, Handler handler);

    /// Starts or renews a state, or with a time of 0 ends it; a negative time never runs out. (x, y) is where a knock
    /// or a drag leads. An invalid state is ignored.
    static void OnReceiveState(const Ref<Npc>& npc, NPC_STATE state, int32_t time, int32_t parameter, int32_t x,
                               int32_t y, uint32_t launcherId);
    static void OnEndState(const Ref<Npc>& npc, NPC_STATE state);

private:
    void ShowOn(const Ref<Npc>& npc, int32_t time, uint32_t launcherId) const;

    NPC_STATE mNpcState = NPC_STATE::emSTATE_INVALID;
    std::string mBaseName;
    std::string mDesc;
    std::string mHeadWord;
    int32_t mStateSpecialId = 0;
    int32_t mStatePriority = 0;
};

struct SpecialState::Columns : TabColumns {
    using TabColumns::TabColumns;

    TabColumn name = Find("StateName"), headWord = Find("HeadWord"), specialId = Find("StateSpecialId"),
              priority = Find("StatePriority"), description = Find("Desc"), lockItem = Find("LockItem"),
              lockSkill = Find("LockSkill");
};
