#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "base/List.h"
#include "chat/ChatInfo.h"
#include "core/CSPool.h"

namespace Chat {

/// One private conversation, with the files that keep it across logins: an entry of the role's index, and a
/// history file of length-prefixed records.
class REFLECTED PrivateChatInfo final : public Object, public IPoolObjectInterface {
public:
    /// Records read back from storage are numbered from a block of their own, apart from every other conversation.
    static constexpr int32_t kFirstBlock = -1000000;

    uint32_t RoleId = 0;
    std::string Target;
    int32_t Faction = 0;
    int32_t Level = 0;
    int32_t AbLevel = 0;
    int32_t Sex = 0;
    /// Time of the last record, as ticks.
    int64_t CreateTicks = 0;
    /// The newest record.
    Ref<ChatInfo> LastChatInfo;

    /// Sets the peer and gives the conversation its block of record numbers.
    void Init(uint32_t roleId, const std::string& target);
    /// From an index entry. Throws for an entry that lacks a key or has one of the wrong type.
    NOT_REFLECTED void Init(const nlohmann::json& jsonData);
    NOT_REFLECTED nlohmann::ordered_json ToJson() const;

    /// Files a record; the oldest past the limit goes back to the pool.
    void Add(const Ref<ChatInfo>& chatInfo);
    /// Empties the conversation and stores that at once.
    void RemoveAll();
    /// The stored records have been read and none is left.
    bool IsEmpty() const;
    const List<Ref<ChatInfo>>& ChatInfoQueue();
    /// The queue as it stands, read from storage or not.
    const List<Ref<ChatInfo>>& LoadedQueue() const { return mChatInfoQueue; }
    bool IsDirty() const { return mIsDirty; }
    bool IsHistoryLoaded() const { return mIsHistoryLoaded; }
    int32_t StartIndex() const { return mStartIndex; }

    /// Empty when the role's GUID text cannot name a file.
    std::string HistoryFilePath() const;
    void LoadHistory();
    /// Stores the records when they changed; false when that failed, which keeps them marked as changed.
    bool Save();
    bool SaveHistory();
    bool DeleteHistory();
    void UpdateCommonUseData(int32_t faction, int32_t level, int32_t abLevel, int32_t sex, int64_t ticks);

    void ClearAllData() override;

    /// Reads the records of a history file's bytes, however long each is, skipping a bad entry. Numbers them from
    /// `firstIndex`.
    static List<Ref<ChatInfo>> ReadHistory(ByteView bytes, int32_t firstIndex, uint32_t roleId);
    /// The file's bytes; a record whose JSON passes 65,535 bytes is left out.
    static Bytes WriteHistory(const List<Ref<ChatInfo>>& records);

private:
    static int32_t& NextBlock();

    List<Ref<ChatInfo>> mChatInfoQueue;
    bool mIsDirty = false;
    bool mIsHistoryLoaded = false;
    int32_t mStartIndex = 0;
};

}  // namespace Chat
