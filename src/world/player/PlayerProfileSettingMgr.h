/*
 * Holds the label table in two dictionaries, by page and by label id, which share the same
 * entries. `OnLoadConfig` fills both, so lookups made before it find nothing.
 */
#pragma once

#include "base/Marks.h"
#include "core/Singleton.h"
#include "data/TableHandler.h"

/// The labels that players can put on their profiles, in pages.
class REFLECTED PlayerProfileSettingMgr final : public Singleton<PlayerProfileSettingMgr> {
public:
    struct REFLECTED TitleData final : Object {
        int32_t Id = 0;
        std::string Content;
    };

    struct REFLECTED TitlePageData final : Object {
        int32_t Id = 0;
        std::string PageName;  // from its first row
        List<Ref<TitleData>> ItemIdDatas;
    };

    NOT_REFLECTED void OnLoadConfig(std::string_view config, ByteView data);

    // An id that the table lacks gives a null reference, here and in `GetPageData`, so callers
    // have to check.
    Ref<TitleData> GetTitleDataById(int32_t id) const { return _mTitleDataList.GetOr(id); }
    Ref<TitlePageData> GetPageData(int32_t pageId) const { return _mPageDataList.GetOr(pageId); }
    List<Ref<TitlePageData>> GetAllPages() const { return _mPageDataList.Values(); }

private:
    Dictionary<int32_t, Ref<TitlePageData>> _mPageDataList;
    Dictionary<int32_t, Ref<TitleData>> _mTitleDataList;
};
