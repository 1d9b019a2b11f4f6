#pragma once

#include "base/Dictionary.h"
#include "base/Marks.h"

/// A player's lasting numbers, in which many features keep their state. Only ids that "task_def" defines can be read
/// or written. The store announces nothing: see `TaskValueMessenger`.
class REFLECTED PlayerTaskValue final : public Object {
public:
    /// The modes of `SetTaskValue`; any other stores nothing.
    static constexpr int32_t kLocal = -1;
    static constexpr int32_t kSynchronised = 0;

    /// The number is not masked.
    static constexpr uint32_t IdOf(int32_t group, int32_t number) { return group << 16 | number; }
    static constexpr int32_t GroupOf(uint32_t id) { return static_cast<int32_t>(id >> 16); }
    static constexpr int32_t NumberOf(uint32_t id) { return static_cast<int32_t>(id & 0xFFFF); }

    int32_t GetTaskValueEx(uint32_t id) const;
    int32_t GetTaskValue(int32_t group, int32_t number) const { return GetTaskValueEx(IdOf(group, number)); }
    /// With `sync`, a changed value is sent to the server if its definition allows that.
    void SetTaskValueEx(uint32_t id, int32_t value, bool sync);
    void SetTaskValue(int32_t group, int32_t number, int32_t value, int32_t syncMode);

    void ClearTaskGroup(int32_t group);
    void Clear();

private:
    /// The values of one group, by their full ids.
    using Group = Dictionary<uint32_t, int32_t>;

    /// Emptied groups are shared by all stores, for the memory they hold.
    static Group SpawnDic();
    static void DespawnDic(Group dic);
    [[clang::no_destroy]] static inline List<Group> _dicPool;

    Dictionary<int32_t, Group> mDicSave;
};
