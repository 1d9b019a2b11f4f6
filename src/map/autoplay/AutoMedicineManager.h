#pragma once

#include "base/Dictionary.h"
#include "base/Marks.h"
#include "core/managers/ManagerBasic.h"
#include "data/TableHandler.h"

class Item;
class Npc;

/// A potion that can be chosen, and its item template.
struct REFLECTED AutoMedicineData final : Object {
    int32_t nid = 0;
    int32_t nGenre = 0;
    int32_t nDetailType = 0;
    int32_t nParticular = 0;
    int32_t nLevel = 0;
};

/// Drinks the chosen potion when life runs low. It follows `SettingManager`, which keeps the choice here, in the
/// player's task values.
class REFLECTED AutoMedicineManager final : public Manager<AutoMedicineManager> {
public:
    static constexpr int32_t TASKGROUP = 2093;
    static constexpr int32_t TASKID_AUTOMEDICINE = 43;
    static constexpr int32_t TASKID_MEDICINEID = 44;
    static constexpr int32_t TASKID_MEDICINE_HPPERCENT = 45;

    void OnLoadConfig(std::string_view config, ByteView bytes);
    Ref<AutoMedicineData> GetData(int32_t id) const { return mAutoMedicineDatas.GetOr(id); }
    int32_t GetAutoMedicineCount() const { return mAutoMedicineDatas.Count(); }

    void SetAutoMedicine(int32_t isOn) { Store(TASKID_AUTOMEDICINE, isOn); }
    bool IsAutoMedicine() const { return Stored(TASKID_AUTOMEDICINE) > 0; }
    void SetMedicineId(int32_t id) { Store(TASKID_MEDICINEID, id); }
    int32_t GetMedicineId() const { return Stored(TASKID_MEDICINEID); }
    void SetMedicineHpPercent(int32_t percent) { Store(TASKID_MEDICINE_HPPERCENT, percent); }
    int32_t GetMedicineHpPercent() const { return Stored(TASKID_MEDICINE_HPPERCENT); }

    void OnLoginEnd() override { mIsReady = true; }
    void OnLogout() override;
    void LogicUpdate() override;

private:
    /// The last use, which is answered when the stack changes.
    struct Request {
        uint32_t stackId = 0;
        int32_t count = 0;
        uint32_t deadline = 0;  // a logic tick
    };

    static void Store(int32_t id, int32_t value);
    static int32_t Stored(int32_t id);
    Ref<Item> UsablePotion(const Npc& me) const;
    bool IsWaitingFor(const Item& potion) const;

    Dictionary<int32_t, Ref<AutoMedicineData>> mAutoMedicineDatas;
    bool mIsReady = false;
    Request mRequest;
};
