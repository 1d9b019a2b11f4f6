#include "world/player/PlayerProfileSettingMgr.h"

#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Text.h"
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

List<Ref<PlayerProfileSettingMgr::TitleData>> PlayerProfileSettingMgr::ParseCustomTitle(
    std::string_view titleString, std::string_view titleSplitString, std::string_view contentSpiltString) {
    Log::Info("ParseCustomTitle:{0}", titleString);
    List<Ref<TitleData>> titles;
    for (const std::string& entry : Text::Split(titleString, titleSplitString, Text::Empty::Skip)) {
        const List<std::string> pieces = Text::Split(entry, contentSpiltString, Text::Empty::Skip);
        const std::optional<int32_t> id = pieces.IsEmpty() ? std::nullopt : TryParse<int32_t>(pieces.First());
        if (!id) continue;
        const auto title = titles.Add(New<TitleData>());
        title->Id = *id;
        title->Content = pieces.HasIndex(1) ? pieces[1] : "";
    }
    return titles;
}
