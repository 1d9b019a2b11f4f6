/*
 * Fills a format with the local player's faction id, and turns a packed string of custom titles
 * into a list, skipping entries whose first piece is not a number.
 */
#include "world/player/UIHelperPlayer.h"

#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "world/player/Player.h"

std::string UIHelper::GetNameByJob(std::string_view strName) { return Format(strName, Player::me()->GetFactionId()); }

List<Ref<PlayerProfileSettingMgr::TitleData>> UIHelper::ParseCustomTitle(std::string_view titleString,
                                                                         std::string_view titleSplitString,
                                                                         std::string_view contentSpiltString) {
    Log::Info("ParseCustomTitle:{0}", titleString);
    List<Ref<PlayerProfileSettingMgr::TitleData>> titles;
    // With ";" and "," as separators, "3,Hero;7;x,Foo" gives 3 with "Hero" and 7 with empty
    // content, and drops the last entry. Pieces after the second are ignored.
    for (const std::string& entry : Text::Split(titleString, titleSplitString, Text::Empty::Skip)) {
        const List<std::string> pieces = Text::Split(entry, contentSpiltString, Text::Empty::Skip);
        const std::optional<int32_t> id = pieces.IsEmpty() ? std::nullopt : TryParse<int32_t>(pieces.First());
        if (!id) continue;
        const auto title = titles.Add(New<PlayerProfileSettingMgr::TitleData>());
        title->Id = *id;
        title->Content = pieces.HasIndex(1) ? pieces[1] : "";
    }
    return titles;
}
