/*
 * Reads the label table row by row and files each label under its own id and in its page. A
 * repeated id throws before that row is stored.
 */
#include "world/player/PlayerProfileSettingMgr.h"

#include "data/TabFileEx.h"

void PlayerProfileSettingMgr::OnLoadConfig(std::string_view config, ByteView data) {
    const TabFileEx table(data);
    const TabColumn id = table.Column("Id"), name = table.Column("Name"), pageIndexColumn = table.Column("PageIndex"),
                    pageName = table.Column("PageName");
    for (const TabRow& row : table.Rows()) {
        const Ref<TitleData> entry = New<TitleData>();
        entry->Id = row.Int(id);
        if (_mTitleDataList.ContainsKey(entry->Id))
            throw ArgumentError(Format("{0} repeats the Id {1}", config, entry->Id));
        entry->Content = row.String(name);

        const int32_t pageIndex = row.Int(pageIndexColumn);
        // The reference points into the dictionary, so assigning it stores the new page. A later
        // row with the same index finds the page and adds its label, and its own page name is
        // ignored.
        Ref<TitlePageData>& page = _mPageDataList.GetOrAdd(pageIndex);
        if (!page) {
            page = New<TitlePageData>();
            page->Id = pageIndex;
            page->PageName = row.String(pageName);
        }
        page->ItemIdDatas.Add(entry);
        _mTitleDataList.Add(entry->Id, entry);
    }
}
