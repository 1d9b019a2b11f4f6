#pragma once

#include <optional>
#include <string>

#include "base/Dictionary.h"
#include "base/List.h"
#include "base/Marks.h"
#include "base/Queue.h"
#include "core/Singleton.h"
#include "core/values/CostData.h"
#include "data/TableHandler.h"
#include "net/records/MagicRecords.h"

class LuaTable;

/// The red packets that players and the game hand out: the kinds' rules, the packets the window lists, those newly
/// announced and the results of openings. The exchange with the game server is the script module "RedPacket"'s.
class REFLECTED RedPacketMgr final : public Singleton<RedPacketMgr> {
public:
    enum class REFLECTED eRedPacketFrom : int32_t { Custom, System };
    enum class REFLECTED eRedPacketType : int32_t { Normal, Password };
    enum class REFLECTED eRedPacketState : int32_t { UnSend, UnGet, Get, GetOver };
    enum class REFLECTED eCustomRedPacketType : int32_t { World, Family, System };

    /// One packet.
    class REFLECTED RedPacketDataBase : public Object {
    public:
        /// Unique; every look-up compares it exactly.
        std::string key;
        eRedPacketFrom redPacketFrom = eRedPacketFrom::Custom;
        int32_t redPacketState = 0;
        eCustomRedPacketType redPacketCustomType = eCustomRedPacketType::World;
        eRedPacketType redPacketType = eRedPacketType::Normal;
        std::string playerName;
        std::string redPacketContent;
        eCurrencyType currency{};
        int32_t totalMoney = 0;
        int32_t camp = 0;
        int32_t faction = 0;
        int32_t playerLvl = 0;
        int32_t abTitleLvl = 0;
        int32_t familyPos = 0;
        int32_t sex = 0;
        int32_t vip = 0;
        bool mShowRedPacketUI = false;
        float mReceiveTime = 0;
    };

    /// One receiver of a packet.
    class REFLECTED PlayerRedPacketInfoData final : public Object {
    public:
        std::string playerName;
        int32_t camp = 0;
        int32_t faction = 0;
        int32_t level = 0;
        int32_t abTitle = 0;
        eCurrencyType currency{};
        int32_t money = 0;
        int32_t sex = 0;
    };

    /// A packet as the window lists it.
    class REFLECTED RedPacketData final : public RedPacketDataBase {
    public:
        /// After an opening, what the own player got; after a receiver list, what all of them got.
        int32_t gotMoney = 0;
        int32_t gotCount = 0;
        int32_t packetCount = 0;
        List<Ref<PlayerRedPacketInfoData>> getList;
    };

    /// One result of opening a packet.
    class REFLECTED RedPacketGotData final : public Object {
    public:
        int32_t errorCode = 0;
        eCurrencyType currencyType{};
        int32_t gotMoney = 0;
        /// Real seconds since start-up.
        float gotTime = 0;
    };

    /// The rules of one kind, from the table "redpacket".
    class REFLECTED RedPacketInputInfo final : public Object {
    public:
        std::string typeName;
        int32_t sendMinLvl = 0;
        int32_t GetMinLvl = 0;
        eCurrencyType currencyType = static_cast<eCurrencyType>(1);
        BPT_RANGE sendCountRange;
        BPT_RANGE sendTotalRange;
        int32_t currencyEveChange = 1;
        int32_t numEveChange = 1;
    };

    /// A kind's number k, 1 to 6, split into what it means.
    struct Kind {
        eCustomRedPacketType customType = eCustomRedPacketType::World;
        eRedPacketType packetType = eRedPacketType::Normal;
        eRedPacketFrom from = eRedPacketFrom::Custom;
    };

    Dictionary<int32_t, Ref<RedPacketInputInfo>> mInputSetInfo;
    Queue<Ref<RedPacketData>> mReceivedRedPackets;
    List<Ref<RedPacketData>> mRedPacketList;
    Queue<Ref<RedPacketGotData>> mRedPacketGots;
    bool mRedPacketTipsState = false;

    RedPacketMgr();
    ~RedPacketMgr() override;

    static Kind SplitKind(int32_t kindNumber);
    static int32_t ConfigKey(eCustomRedPacketType customType, eRedPacketType packetType) {
        return static_cast<int32_t>(packetType) | (static_cast<int32_t>(customType) << 16);
    }

    float NextCanSendPacketTime() const { return mNextCanSendPacketTime; }
    void SetNextCanSendPacketTime(float time) { mNextCanSendPacketTime = time; }

    void OnLoadConfig(std::string_view config, ByteView data);

    void C2SGetRedPacketList();
    void C2SGetRedPacketDetailInfo(const std::string& redPacketId);
    void C2SOpenRedPacket(const std::string& redPacketId);
    /// At most once per interval; `type` goes to the scripts unchanged.
    void C2SSendRedPacket(int32_t type, const std::string& content, int32_t num, int32_t money);
    void C2SSendSystemPacket(const std::string& redPacketId);

    void OnReceivePacketList(const Ref<LuaTable>& table);
    void OnReceivePacketInfoList(const Ref<LuaTable>& table);
    void OnOpenRedPacket(int32_t errorCode, const std::string& key, int32_t state, int32_t currency, int32_t money);
    void OnReceiveTipsState(int32_t state);

    /// Offers a newly announced packet to the player.
    void HandlePacket(const Ref<RedPacketData>& packet);
    Ref<RedPacketData> GetNextReceiveRedPacket(bool remove);
    Ref<RedPacketGotData> GetPacketGotData(bool remove);
    List<Ref<RedPacketData>> GetPacketData(eRedPacketFrom from) const;
    List<Ref<RedPacketData>> GetPacketData(int32_t from) const {
        return GetPacketData(static_cast<eRedPacketFrom>(from));
    }
    Ref<RedPacketInputInfo> GetRedPacketInputSetInfo(eCustomRedPacketType customType, eRedPacketType packetType) const;
    Ref<RedPacketInputInfo> GetRedPacketInputSetInfo(int32_t customType, int32_t packetType) const {
        return GetRedPacketInputSetInfo(static_cast<eCustomRedPacketType>(customType),
                                        static_cast<eRedPacketType>(packetType));
    }
    void AddPacketListItem(const Ref<RedPacketData>& data, bool check);
    bool CheckSystemRedPacketMax() const;

    /// The red dot.
    bool RedPacketTipsState() const;
    void SetRedPacketTipsState(bool state) { mRedPacketTipsState = state; }
    /// Not the results of openings, which wait for their reader.
    void ClearData();

private:
    Ref<RedPacketData> FindListed(std::string_view key) const;
    static std::string DefaultContent();
    bool Qualifies(const RedPacketData& packet) const;

    float mNextCanSendPacketTime = 0;
};
