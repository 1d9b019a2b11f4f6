/*
 * Loads a table of named constants and spreads its values over this manager's fields and the
 * singletons of other managers. `OnLoadConfig` splits the text into rows, and `ReadRow` picks the
 * target by the name in the row. The other methods are independent parsers for rewards, limits and
 * vectors written as text.
 */
#include "map/ConstDefineMgr.h"

#include "assets/BalanceTaskManager.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "core/Utils.h"
#include "data/TabFileEx.h"
#include "map/autoplay/AutoFightManager.h"
#include "map/autoplay/AutoTaskManager.h"

namespace {

// The text needs at least one piece for each axis; further ones are ignored, so "1,2,3" read as a
// `Vector2` gives 1 and 2.
template <class Vector>
Vector ParseVector(std::string_view text) {
    const List<std::string> pieces = Text::Split(text, ',');
    Vector vector;
    for (int32_t axis = 0; axis < Vector::length(); ++axis) vector[axis] = Parse<float>(pieces[axis]);
    return vector;
}

}  // namespace

void ConstDefineMgr::OnLoadConfig(std::string_view config, ByteView data) {
    TableFile table{std::string(config)};
    // Quotes are removed before the table is split, so they cannot keep a separator inside a cell.
    const auto& rows = table.AnalyzeString(Text::Replace(AsText(data), "\"", ""));
    // Row 0 is skipped and never reaches `ReadRow`.
    for (int32_t row = 1; row < rows.Count(); ++row) ReadRow(rows[row]);
}

// A row needs three cells, with the name in the second and the value in the third. Unknown names
// are ignored, and when a name repeats, the later row overwrites the plain fields.
void ConstDefineMgr::ReadRow(const List<std::string>& cells) {
    const std::string& name = cells[1];
    if (name == "newactivityopen") mnewactivityopen = Parse<int32_t>(cells[2]);
    if (name == "EquipAutoDecomposeVip") EquipAutoDecomposeVip = Parse<int32_t>(cells[2]);
    if (name == "RedPacketSendIntervalTime") RedPacketSendIntervalTime = Parse<float>(cells[2]);
    if (name == "AutoDistance") AutoFightManager::Instance().m_nFightLen = Parse<int32_t>(cells[2]);
    if (name == "MarryAwardPreview") MarryAwardPreview = InitCommonMaterialData(cells[2]);
    if (name == "checkpausetaskui") AutoTaskManager::Instance().LoadCheckUIConfig(cells[2]);
    if (name == "BalanceTask") BalanceTaskManager::Instance().ParseBalanceSpeed(cells[2]);
}

List<CommonMaterialData> ConstDefineMgr::InitCommonMaterialData(std::string_view szReward) {
    return Utils::String2CommonMaterialDatas(szReward);
}

// Empty entries are skipped, so "1,2;3,4;" gives two and not three.
List<CommonMaterialData> ConstDefineMgr::PraseCommonMaterialData(std::string_view szReward) {
    List<CommonMaterialData> entries;
    for (const std::string& entry : Text::Split(szReward, ';', Text::Empty::Skip))
        entries.Add(CommonMaterialData::FromTexts(Text::Split(entry, ',')));
    return entries;
}

// The caller sizes `array` beforehand; a different count of pieces leaves it untouched. A negative
// number means no limit: "5,-1" stores 5 and `INT32_MAX`.
void ConstDefineMgr::InitTitleLimit(List<int32_t>& array, std::string_view str) {
    const List<std::string> pieces = Text::Split(str, ',');
    if (pieces.Count() != array.Count()) return;
    for (int32_t index = 0; index < pieces.Count(); ++index) {
        const int32_t limit = Parse<int32_t>(pieces[index]);
        array[index] = limit < 0 ? INT32_MAX : limit;
    }
}

Vector2 ConstDefineMgr::ParseVector2(std::string_view val) { return ParseVector<Vector2>(val); }

Vector3 ConstDefineMgr::ParseVector3(std::string_view val) { return ParseVector<Vector3>(val); }
