#pragma once

#include <string>
#include <string_view>

#include "base/Bytes.h"
#include "base/Dictionary.h"
#include "base/List.h"
#include "base/Marks.h"
#include "core/Singleton.h"

/// One plate of a point-shop page.
class REFLECTED PointShopMinorSettingData final : public Object {
public:
    int32_t Minor = 0;
    std::string Name;
    std::string ExtraDesc;
};

/// One page of the point shop with its plates.
class REFLECTED PointShopPageSettingData final : public Object {
public:
    int32_t MajorId = 0;
    std::string Name;
    /// In row order.
    List<int32_t> MinorIdList;
    Dictionary<int32_t, Ref<PointShopMinorSettingData>> MinorDataDict;
};

/// The point shop's pages and plates; its wares are rows of the item mall's catalogue.
class REFLECTED PointShopSettingMgr final : public Singleton<PointShopSettingMgr> {
public:
    /// In the order of their first rows.
    List<int32_t> MajorTypeList;

    /// "pointshopStructure". A plate that stands twice in a page ends the load there.
    NOT_REFLECTED void OnLoadConfig(std::string_view config, ByteView datas);

    /// Empty for none.
    Ref<PointShopPageSettingData> GetMajorData(int32_t majorId) const;
    Ref<PointShopMinorSettingData> GetMinorData(int32_t major, int32_t minorId) const;
    /// Whether the player meets the family condition of the ware; a ware that the catalogue lacks always passes.
    static bool CheckCondition(int32_t nId);

private:
    Dictionary<int32_t, Ref<PointShopPageSettingData>> _mMallPageDataDict;
};
