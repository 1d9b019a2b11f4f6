/*
 * Shows the family warehouse as one grid, with the permanent catalogue first and the members'
 * pieces after it, and handles exchange, donation and batch clearing. Server events drive it: an
 * exchange, gift or clearing makes it ask for the records again, and the record event then
 * rebuilds the grid and the log. A cell's name carries its index into mShown, and that index
 * compared with mCatalogueCount tells a catalogue entry from a piece. IsClearState decides whether
 * a click on a piece exchanges it or picks it for clearing.
 */
#include "social/family/warehouse/FamilyWareHouse.h"

#include "base/Numbers.h"
#include "base/Text.h"
#include "core/Messenger.h"
#include "items/Item.h"
#include "items/ItemManager.h"
#include "items/cells/windows/UIPropItem.h"
#include "items/cells/windows/UIPropItemMgr.h"
#include "items/tables/ItemTemplates.h"
#include "net/RemoteProcedureCall.h"
#include "social/SocialEvents.h"
#include "social/family/FamilyManager.h"
#include "social/family/warehouse/FamilyExchangeItemTips.h"
#include "social/family/warehouse/FamilyWareHouseMgr.h"
#include "ui/UIBase.h"
#include "ui/UIManager.h"
#include "widgets/WidgetSprite.h"
#include "widgets/controls/PopupList.h"
#include "widgets/controls/WidgetButton.h"
#include "widgets/layout/ScrollView.h"
#include "widgets/layout/WidgetGrid.h"
#include "widgets/text/WidgetLabel.h"
#include "world/player/Player.h"

namespace Event = MessengerKeyDefine;

namespace {

constexpr std::string_view kAnyLevel = "任意等階";
constexpr std::string_view kLevelMark = "階";
constexpr std::string_view kFreeCell = "unUseBag";
// Cells in use are named "piece_0", "piece_1" and so on, while a free cell's name matches no
// action in OnClickEvent, so clicking it does nothing.
constexpr std::string_view kPieceCell = "piece";
constexpr int32_t kLeastCells = 25;
constexpr int32_t kCellsPerLine = 5;
constexpr uint32_t kShowCount = static_cast<uint32_t>(ePropShowItem::ShowNum);
constexpr std::string_view kPickedMark = "check_mark";

struct QualityName {
    std::string_view text;
    FamilyWareHouse::EQualityString quality;
};

// The texts serve both as the entries of the popup and as the keys that ParseQuality looks up, so
// both uses stay in step through this one table.
constexpr QualityName kQualities[] = {
    {"任意品質", FamilyWareHouse::EQualityString::anyQlt}, {"橙色絕世", FamilyWareHouse::EQualityString::orange},
    {"紅色普通", FamilyWareHouse::EQualityString::red1},   {"紅色稀有", FamilyWareHouse::EQualityString::red2},
    {"紅色絕世", FamilyWareHouse::EQualityString::red3},
};

std::string_view Action(const Ref<SceneObject>& object) {
    const std::string_view name = object->Name();
    return name.substr(0, name.find('_'));
}

}  // namespace

void FamilyWareHouse::OnCreate() {
    plistQuality->items.Clear();
    for (const QualityName& quality : kQualities) plistQuality->items.Add(std::string(quality.text));
    plistLevel->items = {std::string(kAnyLevel)};
    for (int32_t level = 1; level <= kLevelCount; ++level) plistLevel->items.Add(Format("{0}{1}", level, kLevelMark));
    plistQuality->font = plistLevel->font = UIManager::Instance().Font;
    // The lists must be filled by now, because the starting values are their first entries, the
    // two "any" choices.
    plistQuality->SetValue(plistQuality->items.First(), false);
    plistLevel->SetValue(plistLevel->items.First(), false);
    Messenger<>::AddListener(Event::FamilyMsg_ApplyDonateRecord, {this, &FamilyWareHouse::RefreshDepot});
    Messenger<>::AddListener(Event::FamilyMsg_ApplyFamilyExChange, {this, &FamilyWareHouse::OnExChange});
    Messenger<>::AddListener(Event::FamilyMsg_ApplyFamilyDonate, {this, &FamilyWareHouse::OnDonate});
    Messenger<>::AddListener(Event::FamilyMsg_ApplyFamilyClear, {this, &FamilyWareHouse::OnClear});
}

// Takes off the same four pairs that OnCreate added. A listener added there needs its counterpart
// here, or Messenger keeps a callback to a disposed object.
void FamilyWareHouse::OnDispose() {
    Messenger<>::RemoveListener(Event::FamilyMsg_ApplyDonateRecord, {this, &FamilyWareHouse::RefreshDepot});
    Messenger<>::RemoveListener(Event::FamilyMsg_ApplyFamilyExChange, {this, &FamilyWareHouse::OnExChange});
    Messenger<>::RemoveListener(Event::FamilyMsg_ApplyFamilyDonate, {this, &FamilyWareHouse::OnDonate});
    Messenger<>::RemoveListener(Event::FamilyMsg_ApplyFamilyClear, {this, &FamilyWareHouse::OnClear});
}

void FamilyWareHouse::OnActivate() {
    FamilyWareHouseMgr::Instance().SendRequest();
    // The grid is not drawn here; RefreshDepot runs when the record event arrives.
    AskForRecords();
}

void FamilyWareHouse::AskForRecords() { RemoteProcedureCall::CallServerScript("FamilyCmd", "ApplyDonateRecord"); }

void FamilyWareHouse::OnClickEvent(const Ref<SceneObject>& object) {
    const std::string_view action = Action(object);
    if (action == "batchClear") return ReadyClear();
    if (action == "cancel") return CancelClear();
    if (action == "confirm") return ConfirmClear();
    if (action == "donate") return goDonate->SetActive(true);
    if (action == "close") return Owner()->SetActive(false);
    // The flag and its check mark change together, and the grid is rebuilt at once because
    // IsFilter reads the flag.
    if (action == "OnlyFaction") {
        bOnlyFaction = !bOnlyFaction;
        factionCheckMark->SetActive(bOnlyFaction);
        return RefreshDepot();
    }
    if (action == "filter") return RefreshDepot();
    if (action == kPieceCell)
        if (const std::optional<int32_t> shown = TryParse<int32_t>(object->Name().substr(action.size() + 1)))
            OnPieceClick(*shown);
}

void FamilyWareHouse::OnExChange() { AskForRecords(); }

void FamilyWareHouse::OnDonate() {
    goDonate->SetActive(false);
    AskForRecords();
}

void FamilyWareHouse::OnClear() {
    AskForRecords();
    // Leaves the clearing mode only once the clearing event has come, so the picks last until
    // then.
    CancelClear();
}

// ---- The grid

List<Ref<Item>> FamilyWareHouse::GetFilterItems() const {
    List<Ref<Item>> items;
    const FamilyWareHouseMgr& warehouse = FamilyWareHouseMgr::Instance();
    // Catalogue entries skip the filter and must come before the pieces, since RefreshDepot and
    // OnPieceClick tell the two apart by position.
    for (const auto& [index, entry] : warehouse.PermanentitemsDatas)
        if (const Ref<Item> item = Item::CreateItem(entry->itemIndex)) items.Add(item);
    for (const Ref<Item>& piece : warehouse.FamilyWareHouseItems)
        if (IsFilter(piece)) items.Add(piece);
    return items;
}

bool FamilyWareHouse::IsFilter(const Ref<Item>& item) const {
    const BASICPROP_BASEDATA& info = *item->info;
    std::string level = plistLevel->Value();
    // "3階" becomes "3" and is compared with the item's level. "任意等階" also loses its mark, but what
    // is left is no number, so any level passes.
    if (const size_t mark = level.find(kLevelMark); mark != std::string::npos) level.erase(mark, kLevelMark.size());
    if (const std::optional<int32_t> wanted = TryParse<int32_t>(level); wanted && info.nLevel != *wanted) return false;
    const int32_t quality = ParseQuality(plistQuality->Value());
    // A quality of 0, which ParseQuality also gives for an unknown text, turns this test off.
    if (quality != 0 && static_cast<int32_t>(info.mPropQuality) != quality) return false;
    if (!bOnlyFaction) return true;
    const Ref<BASICPROP_EQUIPMENT> equipment = item->info->ToEquipment();
    // Items that are not equipment pass the faction filter; equipment must have requirements that
    // the player's character meets.
    return !equipment || ItemManager::IsMatchReq(equipment->aryReq, Player::me()->npc);
}

int32_t FamilyWareHouse::ParseQuality(std::string_view text) {
    for (const QualityName& quality : kQualities)
        if (quality.text == text) return static_cast<int32_t>(quality.quality);
    return 0;
}

void FamilyWareHouse::CreateCell(int32_t itemCount) {
    const int32_t target =
        itemCount <= kLeastCells - 1 ? kLeastCells : itemCount - itemCount % kCellsPerLine + kCellsPerLine;
    const Ref<SceneObject> grid = DepotGrid->Owner();
    // Only ever adds cells. When fewer items are shown, RefreshDepot resets the surplus ones
    // instead of removing them.
    while (std::ssize(grid->Children()) < target) {
        const Ref<UIPropItem> cell = UIPropItemMgr::Instance().GetPropItem(BaseUI, grid->GetTransform(), Vector3(0),
                                                                           std::string(kFreeCell), "UI", true);
        // Without a new cell the child count would not grow and the loop would never end.
        if (!cell) break;
        cell->FastSetClickEvent(this, "OnClickEvent", DepotDragView->Owner());
    }
    DepotGrid->Arrange();
}

void FamilyWareHouse::RefreshDepot() {
    mShown = GetFilterItems();
    mCatalogueCount = FamilyWareHouseMgr::Instance().PermanentitemsDatas.Count();
    // Pieces that have left the warehouse cannot stay picked.
    mPicked.RemoveAll([&](int32_t id) {
        // mShown is already filtered, so a piece that the filter hides loses its pick as well.
        return !mShown.Find([&](const Ref<Item>& item) { return item->id == static_cast<uint32_t>(id); });
    });
    CreateCell(static_cast<int32_t>(mShown.Count()));
    int32_t at = 0;
    for (const Ref<SceneObject>& child : List<Ref<SceneObject>>(DepotGrid->Owner()->Children())) {
        const Ref<UIPropItem> cell = child->GetComponent<UIPropItem>();
        if (!cell) continue;
        if (at < mShown.Count()) {
            const Ref<Item>& item = mShown[at];
            cell->Init(item, 0, kShowCount);
            // The name is renewed on each refresh, because the same cell may now stand for another
            // item or have been free before.
            child->SetName(Format("{0}_{1}", kPieceCell, at));
            // Catalogue entries are never marked, whatever their id, since only pieces can be
            // cleared.
            MarkPicked(cell, at >= mCatalogueCount && mPicked.Contains(static_cast<int32_t>(item->id)));
        } else {
            cell->ResetUI();
            child->SetName(std::string(kFreeCell));
        }
        ++at;
    }
    RefreshLog();
}

void FamilyWareHouse::MarkPicked(const Ref<UIPropItem>& cell, bool picked) {
    if (!cell->CenterSpr) return;
    if (picked) cell->CenterSpr->SetSpriteName(std::string(kPickedMark));
    cell->CenterSpr->Owner()->SetActive(picked);
}

void FamilyWareHouse::OnPieceClick(int32_t shown) {
    if (shown < 0 || shown >= mShown.Count()) return;
    const Ref<Item> item = mShown[shown];
    const bool isCatalogue = shown < mCatalogueCount;
    // Outside the clearing mode a catalogue entry opens the tip, where an amount is chosen, while
    // a piece goes straight to the manager's exchange.
    if (!IsClearState) {
        if (isCatalogue) return mExchangTip->Show(item);
        return FamilyWareHouseMgr::Instance().ExChangeItem(item);
    }
    if (isCatalogue) return;
    const int32_t id = static_cast<int32_t>(item->id);
    if (!mPicked.Remove(id)) mPicked.Add(id);
    // Marks just the clicked cell, which spares a rebuild of the whole grid.
    const Ref<SceneObject> cell = DepotGrid->Owner()->Children()[shown];
    MarkPicked(cell->GetComponent<UIPropItem>(), mPicked.Contains(id));
}

void FamilyWareHouse::RefreshLog() {
    std::string text;
    const List<std::string>& records = FamilyWareHouseMgr::Instance().Records;
    // Walks backwards, so the last record stands at the top of the log.
    for (int32_t at = records.Count() - 1; at >= 0; --at) text += records[at] + "\n";
    lbHistory->SetText(text);
}

Ref<SceneObject> FamilyWareHouse::GetBatchViewGO() const { return DepotDragView->Owner(); }

// ---- Batch clear

void FamilyWareHouse::SetButton(const Ref<WidgetButton>& button, std::string_view name, std::string_view text) {
    // The object's name is the action that OnClickEvent reads, so renaming a button changes what
    // its next click does, and the label has to change with it.
    button->Owner()->SetName(std::string(name));
    if (const Ref<WidgetLabel> label = button->Owner()->GetComponentInChildren<WidgetLabel>()) label->SetText(text);
}

void FamilyWareHouse::ReadyClear() {
    // Positions are compared by number: those up to ViceCaptain may clear, and higher ones only
    // get the tip.
    if (static_cast<int32_t>(FamilyManager::Instance().SelfPosition()) >
        static_cast<int32_t>(FamilyPosition::ViceCaptain))
        return UIManager::PushScreenTip("僅有幫主和副幫主能清理");
    IsClearState = true;
    SetButton(leftBtn, "cancel", "取 消");
    SetButton(rightBtn, "confirm", "確 認");
}

void FamilyWareHouse::CancelClear() {
    IsClearState = false;
    // Both the picks and their marks must go, or the cells would still look picked with nothing
    // behind them.
    mPicked.Clear();
    SetButton(leftBtn, "batchClear", "批量清理");
    SetButton(rightBtn, "donate", "確認捐獻");
    for (const Ref<SceneObject>& child : DepotGrid->Owner()->Children())
        if (const Ref<UIPropItem> cell = child->GetComponent<UIPropItem>()) MarkPicked(cell, false);
}

void FamilyWareHouse::ConfirmClear() {
    if (mPicked.IsEmpty()) return UIManager::PushScreenTip("你還沒有選擇裝備用於清理");
    // The mode and the picks are kept until the clearing event reaches OnClear.
    FamilyWareHouseMgr::Instance().SendFamilyClearWareHouseRequest(mPicked);
}
