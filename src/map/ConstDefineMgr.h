#pragma once

#include <string_view>

#include "base/Bytes.h"
#include "base/List.h"
#include "base/Math.h"
#include "core/Singleton.h"
#include "core/values/CostData.h"

/// Reads the table of named constants: it keeps some, and passes the others to the features that own them.
class REFLECTED ConstDefineMgr final : public Singleton<ConstDefineMgr> {
public:
    /// An activity counts as new for this many levels beyond its lowest.
    int32_t mnewactivityopen = 0;
    int32_t EquipAutoDecomposeVip = 6;
    float RedPacketSendIntervalTime = 0;
    List<CommonMaterialData> MarryAwardPreview;

    void OnLoadConfig(std::string_view config, ByteView data);

    static List<CommonMaterialData> InitCommonMaterialData(std::string_view szReward);
    /// The strict form: entries parted by ';', their numbers by ','.
    static List<CommonMaterialData> PraseCommonMaterialData(std::string_view szReward);
    /// Fills the array only when the text has exactly as many numbers; a negative one means no limit.
    static void InitTitleLimit(List<int32_t>& array, std::string_view str);
    static Vector2 ParseVector2(std::string_view val);
    static Vector3 ParseVector3(std::string_view val);

private:
    void ReadRow(const List<std::string>& cells);
};
