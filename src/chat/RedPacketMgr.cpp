/*
 * Keeps the player's red packets in step with the Lua scripts and tells the interface when they
 * change. Requests go out as calls to functions under "RedPacket" in Lua, and the answers arrive
 * later through separate methods, which update the stored state first and broadcast a Messenger
 * event afterwards, so that listeners read the new state. Listed packets live in one list, while
 * announced packets and opening results wait in two queues until they are taken. The level limits
 * loaded from the config table decide which packets are announced and which raise the tip.
 */
#include "chat/RedPacketMgr.h"

#include "base/Format.h"
#include "chat/ChatEvents.h"
#include "core/Messenger.h"
#include "core/MessengerKeyDefine.h"
#include "data/StringsMgr.h"
#include "data/TabFileEx.h"
#include "engine/scene/Time.h"
#include "lua/LuaScriptMgr.h"
#include "map/ConstDefineMgr.h"
#include "social/family/FamilyManager.h"
#include "ui/UIManager.h"
#include "world/player/Player.h"

namespace {

using Packet = RedPacketMgr::RedPacketData;
using Rules = RedPacketMgr::RedPacketInputInfo;
using State = RedPacketMgr::eRedPacketState;

constexpr int32_t kFirstDataRow = 3;
constexpr int32_t kFirstSystemKind = 5;
// Kind numbers come in pairs, one for each packet type of a custom type; SplitKind divides by this
// and takes the remainder.
constexpr int32_t kKindsPerCustomType = 2;

/// The integer columns of the table "redpacket", with their defaults.
struct IntColumn {
    std::string_view name;
    // A pointer to member, so that OnLoadConfig can fill the fields in one loop; a further integer
    // column needs only a further row in kIntColumns.
    int32_t Rules::*member;
    int32_t fallback;
};
constexpr IntColumn kIntColumns[] = {
    {"SendMinLevel", &Rules::sendMinLvl, 0},
    {"GetMinLevel", &Rules::GetMinLvl, 0},
    {"CurrencyEveChange", &Rules::currencyEveChange, 1},
    {"NumEveChange", &Rules::numEveChange, 1},
};

// Two columns that together fill one range, the low end from the first and the high end from the
// second.
struct RangeColumns {
    std::string_view low, high;
    BPT_RANGE Rules::*member;
};
constexpr RangeColumns kRangeColumns[] = {
    {"CurrencyNumMin", "CurrencyNumMax", &Rules::sendTotalRange},
    {"SendMin", "SendMax", &Rules::sendCountRange},
};

/// The columns of "redpacket", found once for the table.
struct RulesColumns : TabColumns {
    using TabColumns::TabColumns;

    TabColumn typeName = Find("TypeName"), currencyType = Find("CurrencyType"), typeId = Find("TypeId");
    // Has the same order as kIntColumns, because OnLoadConfig uses one index for both; lows and
    // highs follow kRangeColumns in the same way.
    std::array<TabColumn, std::size(kIntColumns)> integers = Find(kIntColumns, &IntColumn::name);
    std::array<TabColumn, std::size(kRangeColumns)> lows = Find(kRangeColumns, &RangeColumns::low),
                                                    highs = Find(kRangeColumns, &RangeColumns::high);
};

Ref<LuaFunction> ScriptFunction(std::string_view path) { return LuaScriptMgr::GetLuaMemberInPath<LuaFunction>(path); }

/// Calls the script function at `path`; false when there is none.
template <class... A>
bool CallScript(std::string_view path, const A&... arguments) {
    // True means only that the function was found and called, not that the script accepted the
    // request.
    const Ref<LuaFunction> function = ScriptFunction(path);
    if (!function) return false;
    function->Call(arguments...);
    return true;
}

/// The entry at `index` when it is a table.
Ref<LuaTable> TableAt(const LuaTable& table, int32_t index) {
    // A LuaError becomes null here, so one malformed entry is skipped by the callers instead of
    // ending the whole reply.
    try {
        return table.Get<LuaTable>(index);
    } catch (const LuaError&) {
        return nullptr;
    }
}

// Unlike TableAt, this catches nothing: a LuaError raised by Get goes on to the caller.
template <class T = int32_t>
T ValueAt(const LuaTable& table, int32_t index) {
    return table.Get<T>(index);
}

void Broadcast(Symbol event) { Messenger<>::Broadcast(event); }

int32_t PlayerLevel() { return Player::me()->GetLevel(); }

bool IsInFamily() { return FamilyManager::Instance().FamilyMemberId > 0; }

}  // namespace

RedPacketMgr::RedPacketMgr() {
    // Registered with the same event and method that the destructor removes; the two must stay
    // matched, or the messenger would keep a callback into a destroyed object.
    Messenger<>::AddListener(MessengerKeyDefine::Key_NetDisconnect, {this, &RedPacketMgr::ClearData});
}

RedPacketMgr::~RedPacketMgr() {
    Messenger<>::RemoveListener(MessengerKeyDefine::Key_NetDisconnect, {this, &RedPacketMgr::ClearData});
}

// Kind numbers start at 1. Kind 2 gives index 1, so custom type 0 and packet type 1, from Custom;
// kind 5 gives index 4, so custom type 2 and packet type 0, from System. Kinds 5 and 6 are the
// system ones.
RedPacketMgr::Kind RedPacketMgr::SplitKind(int32_t kindNumber) {
    const int32_t index = kindNumber - 1;
    const bool isSystem = kindNumber == kFirstSystemKind || kindNumber == kFirstSystemKind + 1;
    return {static_cast<eCustomRedPacketType>(index / kKindsPerCustomType),
            static_cast<eRedPacketType>(index % kKindsPerCustomType),
            isSystem ? eRedPacketFrom::System : eRedPacketFrom::Custom};
}

void RedPacketMgr::OnLoadConfig(std::string_view, ByteView data) {
    const TabFileEx table(data);
    const RulesColumns columns(table);
    for (const TabRow& row : table.Rows(kFirstDataRow)) {
        const Ref<Rules> rules = New<Rules>();
        rules->typeName = row.String(columns.typeName);
        rules->currencyType = static_cast<eCurrencyType>(row.Int(columns.currencyType, 1));
        for (size_t index = 0; index < std::size(kIntColumns); ++index)
            (*rules).*kIntColumns[index].member = row.Int(columns.integers[index], kIntColumns[index].fallback);
        for (size_t index = 0; index < std::size(kRangeColumns); ++index)
            (*rules).*kRangeColumns[index].member = {row.Int(columns.lows[index]), row.Int(columns.highs[index])};
        const Kind kind = SplitKind(row.Int(columns.typeId));
        // Filed under the same pair of types that SplitKind gives a listed packet, which is how
        // GetRedPacketInputSetInfo finds the rules for it.
        mInputSetInfo.Set(ConfigKey(kind.customType, kind.packetType), rules);
    }
}

// ---- Requests to the scripts

void RedPacketMgr::C2SGetRedPacketList() { CallScript("RedPacket.GetRedPacketList"); }

void RedPacketMgr::C2SGetRedPacketDetailInfo(const std::string& redPacketId) {
    const Ref<Packet> packet = FindListed(redPacketId);
    // All shares are taken, so the receivers are known for good.
    if (packet && packet->gotCount > 0 && packet->gotCount == packet->packetCount) {
        Messenger<Ref<Packet>>::Broadcast(MessengerKeyDefine::Key_RedPacketRecordArrived, packet);
        return;
    }
    // The answer comes back through OnReceivePacketInfoList, which broadcasts the same event as
    // the shortcut above, so listeners need not tell the two apart.
    CallScript("RedPacket.ShowRedPacket", redPacketId);
}

void RedPacketMgr::C2SOpenRedPacket(const std::string& redPacketId) {
    CallScript("RedPacket.OpenRedPacket", redPacketId);
}

void RedPacketMgr::C2SSendRedPacket(int32_t type, const std::string& content, int32_t num, int32_t money) {
    // Sending is allowed again at the exact moment stored: after a send at 100 with an interval of
    // 10, a try at 109 gets the tip and one at 110 goes through.
    if (mNextCanSendPacketTime > Time::Real()) {
        UIManager::PushScreenTip(StringsMgr::GetString("Key_WaitASecond").value_or("Key_WaitASecond"));
        return;
    }
    // The wait starts only when the script function was called, so a missing function does not
    // lock the player out.
    if (CallScript("RedPacket.CreateRedPacket", type, content, num, money))
        mNextCanSendPacketTime = Time::Real() + ConstDefineMgr::Instance().RedPacketSendIntervalTime;
}

void RedPacketMgr::C2SSendSystemPacket(const std::string& redPacketId) {
    CallScript("RedPacket.SendRedPacket", redPacketId);
}

bool RedPacketMgr::CheckSystemRedPacketMax() const {
    const Ref<LuaFunction> function = ScriptFunction("RedPacket.CheckSystemRedPacketMax");
    // Without the script function there is no limit, and system packets are kept.
    return function && function->Call<bool>();
}

// ---- Replies of the scripts

void RedPacketMgr::OnReceivePacketList(const Ref<LuaTable>& table) {
    // The old packets are held here so that one listed again keeps its object, and with it the
    // receivers and counts that its details brought.
    const List<Ref<Packet>> before = mRedPacketList;
    mRedPacketList.Clear();
    // Lua tables count from 1, so the last index is the length itself.
    for (int32_t index = 1; index <= table->Length(); ++index) {
        const Ref<LuaTable> entry = TableAt(*table, index);
        if (!entry) continue;
        const std::string key = ValueAt<std::string>(*entry, 1);
        const Ref<Packet>* kept = before.Find([&](const Ref<Packet>& old) { return old->key == key; });
        Ref<Packet> packet = kept ? *kept : nullptr;
        if (!packet) {
            packet = New<Packet>();
            packet->key = key;
            const Kind kind = SplitKind(ValueAt(*entry, 2));
            packet->redPacketCustomType = kind.customType;
            packet->redPacketType = kind.packetType;
            packet->redPacketFrom = kind.from;
            packet->redPacketContent = ValueAt<std::string>(*entry, 3);
            if (packet->redPacketContent.empty()) packet->redPacketContent = DefaultContent();
            packet->currency = static_cast<eCurrencyType>(ValueAt(*entry, 5));
            packet->totalMoney = ValueAt(*entry, 6);
        }
        // The name and the state are refreshed on a kept packet too; its kind, content, currency
        // and total stay as first received.
        packet->playerName = ValueAt<std::string>(*entry, 4);
        packet->redPacketState = ValueAt(*entry, 7);
        AddPacketListItem(packet, false);
    }
    Broadcast(MessengerKeyDefine::Key_RefreshPacketList);
    // With an empty list RedPacketTipsState falls back on this flag, so it is cleared before the
    // tips event; otherwise an old tip would stay lit.
    if (mRedPacketList.IsEmpty()) mRedPacketTipsState = false;
    Broadcast(MessengerKeyDefine::Key_RedPacketTips);
}

// With check set, a system packet replaces the listed one of the same key; OnReceivePacketList
// passes false, as it has just emptied the list.
void RedPacketMgr::AddPacketListItem(const Ref<RedPacketData>& data, bool check) {
    const bool isSystem = data->redPacketFrom == eRedPacketFrom::System;
    if (check && isSystem) {
        const int32_t same = mRedPacketList.FindIndex([&](const Ref<Packet>& listed) {
            return listed->redPacketFrom == eRedPacketFrom::System && listed->key == data->key;
        });
        if (same >= 0) mRedPacketList.RemoveAt(same);
    }
    // Asked after the removal above, so at the limit a system packet that was listed leaves the
    // list and is not put back.
    if (isSystem && CheckSystemRedPacketMax()) return;
    if (data->redPacketContent.empty()) data->redPacketContent = DefaultContent();
    mRedPacketList.Add(data);
}

void RedPacketMgr::OnReceivePacketInfoList(const Ref<LuaTable>& table) {
    const Ref<LuaTable> values = TableAt(*table, 1);
    if (!values) return;
    // Details are kept only for a listed packet; a reply for an unknown key changes nothing and
    // broadcasts nothing.
    const Ref<Packet> packet = FindListed(ValueAt<std::string>(*values, 1));
    if (!packet) return;
    packet->packetCount = ValueAt(*values, 3);
    packet->currency = static_cast<eCurrencyType>(ValueAt(*values, 4));
    packet->totalMoney = ValueAt(*values, 5);
    packet->redPacketContent = ValueAt<std::string>(*values, 6);
    if (packet->redPacketContent.empty()) packet->redPacketContent = DefaultContent();
    packet->playerName = ValueAt<std::string>(*values, 7);
    packet->faction = ValueAt(*values, 8);
    packet->playerLvl = ValueAt(*values, 9);
    packet->sex = ValueAt(*values, 10);
    // Reset before the receivers are read, so that a repeated reply does not add their shares
    // twice.
    packet->gotMoney = 0;
    packet->getList = {};
    if (const Ref<LuaTable> receivers = TableAt(*table, 2)) {
        for (int32_t index = 1; index <= receivers->Length(); ++index) {
            const Ref<LuaTable> entry = TableAt(*receivers, index);
            if (!entry) continue;
            const Ref<PlayerRedPacketInfoData> receiver = New<PlayerRedPacketInfoData>();
            receiver->playerName = ValueAt<std::string>(*entry, 1);
            receiver->level = ValueAt(*entry, 2);
            receiver->faction = ValueAt(*entry, 3);
            receiver->abTitle = ValueAt(*entry, 4);
            receiver->money = ValueAt(*entry, 5);
            receiver->sex = ValueAt(*entry, 6);
            // Receiver entries carry no currency of their own; the packet's was set above, before
            // this loop.
            receiver->currency = packet->currency;
            // Here the field sums the receivers' shares, whereas OnOpenRedPacket stores the single
            // amount of its reply in it. Shares of 30, 20 and 50 give 100.
            packet->gotMoney += receiver->money;
            packet->getList.Add(receiver);
        }
    }
    // Once this equals packetCount, C2SGetRedPacketDetailInfo answers from the stored packet
    // without asking the script.
    packet->gotCount = packet->getList.Count();
    Messenger<Ref<Packet>>::Broadcast(MessengerKeyDefine::Key_RedPacketRecordArrived, packet);
}

void RedPacketMgr::OnOpenRedPacket(int32_t errorCode, const std::string& key, int32_t state, int32_t currency,
                                   int32_t money) {
    const Ref<RedPacketGotData> got = New<RedPacketGotData>();
    got->errorCode = errorCode;
    got->currencyType = static_cast<eCurrencyType>(currency);
    got->gotMoney = money;
    got->gotTime = Time::Real();
    // Queued whatever the error code is, and before the events below, so that a listener can
    // already fetch it with GetPacketGotData.
    mRedPacketGots.Enqueue(got);
    if (const Ref<Packet> packet = FindListed(key)) {
        packet->gotMoney = money;
        packet->redPacketState = state;
        Broadcast(MessengerKeyDefine::Key_RefreshPacketList);
    } else {
        // The opened packet is not listed here, so the whole list is requested instead of updating
        // one entry.
        C2SGetRedPacketList();
    }
    Broadcast(MessengerKeyDefine::Key_RedPacketGotInfo);
    Broadcast(MessengerKeyDefine::Key_RedPacketTips);
}

void RedPacketMgr::OnReceiveTipsState(int32_t state) {
    mRedPacketTipsState = state > 0;
    Broadcast(MessengerKeyDefine::Key_RedPacketTips);
}

// ---- Announced packets and results

void RedPacketMgr::HandlePacket(const Ref<RedPacketData>& packet) {
    // Only packets still waiting are compared; once one has been dequeued, the same key can be
    // announced again.
    for (int32_t index = 0; index < mReceivedRedPackets.Count(); ++index)
        if (mReceivedRedPackets[index]->key == packet->key) return;
    const Ref<Rules> rules = GetRedPacketInputSetInfo(packet->redPacketCustomType, packet->redPacketType);
    int32_t requiredLevel = 0;
    std::string_view tip;
    switch (static_cast<State>(packet->redPacketState)) {
        case State::UnSend:
            // Membership is checked before the level, so a player who lacks both sees only the
            // family tip.
            if (!IsInFamily()) {
                UIManager::PushScreenTip(StringsMgr::GetString("No_Gang_ToShare").value_or("No_Gang_ToShare"));
                return;
            }
            requiredLevel = rules ? rules->sendMinLvl : 0;
            tip = "Level_Not_Enough_ToShareRedPacket";
            break;
        case State::UnGet:
            requiredLevel = rules ? rules->GetMinLvl : 0;
            tip = "Level_Not_Enough_ToOpenRedPacket";
            break;
        // A packet in another state offers nothing to do and is dropped without a tip.
        default: return;
    }
    // The required level itself is enough: with a limit of 30, level 29 gets the tip showing 30
    // and level 30 passes. Without rules for the type there is no level limit.
    if (rules && PlayerLevel() < requiredLevel) {
        const std::string format = StringsMgr::GetString(tip).value_or(std::string(tip));
        UIManager::PushScreenTip(Format(format, requiredLevel));
        return;
    }
    packet->mShowRedPacketUI = false;
    mReceivedRedPackets.Enqueue(packet);
    Broadcast(MessengerKeyDefine::Key_NewRedPacketArrived);
}

// Hands out the oldest waiting packet, leaving it in the queue unless remove is set; null when
// none waits.
Ref<RedPacketMgr::RedPacketData> RedPacketMgr::GetNextReceiveRedPacket(bool remove) {
    if (mReceivedRedPackets.IsEmpty()) return nullptr;
    return remove ? mReceivedRedPackets.Dequeue() : mReceivedRedPackets.Peek();
}

Ref<RedPacketMgr::RedPacketGotData> RedPacketMgr::GetPacketGotData(bool remove) {
    if (mRedPacketGots.IsEmpty()) return nullptr;
    return remove ? mRedPacketGots.Dequeue() : mRedPacketGots.Peek();
}

// The list is new but shares its packets with the manager, so a change to one of them shows in
// both.
List<Ref<RedPacketMgr::RedPacketData>> RedPacketMgr::GetPacketData(eRedPacketFrom from) const {
    List<Ref<Packet>> found;
    for (const Ref<Packet>& packet : mRedPacketList)
        if (packet->redPacketFrom == from) found.Add(packet);
    return found;
}

Ref<RedPacketMgr::RedPacketInputInfo> RedPacketMgr::GetRedPacketInputSetInfo(eCustomRedPacketType customType,
                                                                             eRedPacketType packetType) const {
    return mInputSetInfo.GetOr(ConfigKey(customType, packetType));
}

// Applies the conditions of HandlePacket without showing tips: an unsent packet needs the level
// and a family, an unclaimed one the level alone.
bool RedPacketMgr::Qualifies(const RedPacketData& packet) const {
    const Ref<Rules> rules = GetRedPacketInputSetInfo(packet.redPacketCustomType, packet.redPacketType);
    switch (static_cast<State>(packet.redPacketState)) {
        case State::UnSend: return (!rules || PlayerLevel() >= rules->sendMinLvl) && IsInFamily();
        case State::UnGet: return !rules || PlayerLevel() >= rules->GetMinLvl;
        default: return false;
    }
}

bool RedPacketMgr::RedPacketTipsState() const {
    // Before a list has arrived, the flag from OnReceiveTipsState stands in; with packets listed,
    // they alone decide.
    if (mRedPacketList.IsEmpty()) return mRedPacketTipsState;
    for (const Ref<Packet>& packet : mRedPacketList) {
        // At the limit a system packet does not raise the tip, even when the player meets its
        // level.
        if (packet->redPacketFrom == eRedPacketFrom::System && CheckSystemRedPacketMax()) continue;
        if (Qualifies(*packet)) return true;
    }
    return false;
}

// Runs on disconnect. The rules from the config table and the wait between sends are left as they
// are.
void RedPacketMgr::ClearData() {
    mReceivedRedPackets = {};
    mRedPacketList.Clear();
    mRedPacketTipsState = false;
}

// Searches the list only, not the queue of announced packets; null when the key is not there.
Ref<RedPacketMgr::RedPacketData> RedPacketMgr::FindListed(std::string_view key) const {
    const Ref<Packet>* found = mRedPacketList.Find([&](const Ref<Packet>& packet) { return packet->key == key; });
    return found ? *found : nullptr;
}

std::string RedPacketMgr::DefaultContent() {
    return StringsMgr::GetString("RedPacketDefaultContent").value_or(std::string());
}
