/*
 * A panel that slides up with tabs for the things a player can put into a chat message, and passes
 * on the one that is tapped. A tab's kind is looked up in mInfoDic by SelectLink, which either
 * shows a list and fills it or runs an action at once. Tabs, cells and history buttons carry their
 * meaning in their object names, such as "petItem_7_103", which OnClickEvent parses and routes to
 * a broadcast. Bag items, wardrobe entries, pets and stall goods share one pool of borrowed cells,
 * mPropItemList. Prepare must have run once before any list is filled.
 */
#include "chat/windows/UIChatOperation.h"

#include "activities/pets/PetItem.h"
#include "activities/pets/PlayerPets.h"
#include "base/Format.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "chat/ChatEvents.h"
#include "chat/ChatInfo.h"
#include "chat/ChatLinkProcess.h"
#include "chat/ChatManager.h"
#include "chat/IChatManager.h"
#include "chat/windows/UIRedPacketData.h"
#include "core/MessengerKeyDefine.h"
#include "core/values/ItemIndex.h"
#include "data/StringsMgr.h"
#include "engine/physics/Collider.h"
#include "items/Item.h"
#include "items/ItemEvents.h"
#include "items/ItemManager.h"
#include "items/ItemRoom.h"
#include "items/PlayerItem.h"
#include "items/cells/windows/UIPropItem.h"
#include "items/cells/windows/UIPropItemMgr.h"
#include "items/trade/ExchangeMgr.h"
#include "items/wardrobe/PlayerWardrobe.h"
#include "items/wardrobe/WardrobeBase.h"
#include "items/wardrobe/WardrobeItem.h"
#include "items/wardrobe/WardrobeSetting.h"
#include "lua/LuaScriptMgr.h"
#include "map/LevelManager.h"
#include "social/team/TeamMgr.h"
#include "ui/ScreenInfo.h"
#include "ui/UIBase.h"
#include "ui/UIHelper.h"
#include "ui/UIManager.h"
#include "widgets/Panel.h"
#include "widgets/Widget.h"
#include "widgets/WidgetSprite.h"
#include "widgets/controls/WidgetButton.h"
#include "widgets/layout/ScrollView.h"
#include "widgets/layout/WidgetGrid.h"
#include "widgets/text/WidgetLabel.h"
#include "widgets/tween/Springs.h"
#include "widgets/tween/WidgetTweens.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

using namespace MessengerKeyDefine;
using Chat::eChatLinkType;

namespace {

// The local y where the panel rests when hidden; shown, it rests at 0. PlayAnim divides by its
// negation, so it must stay below zero.
constexpr float kHiddenY = -245;
// For the whole distance; a slide that starts part of the way takes proportionally less.
constexpr float kSlideSeconds = 0.3f;
// Kept free to the right of the content, and also used to shift the box collider in Prepare.
constexpr int32_t kContentMargin = 80;
constexpr std::string_view kSelectedSprite = "tab_xuanzhong";
constexpr std::string_view kUnselectedSprite = "tab_weixuanzhong";
constexpr std::string_view kSelectedColour = "FFF8E8";
constexpr std::string_view kUnselectedColour = "5F2B14";
constexpr std::string_view kCornerSprite = "c_128";
/// The window whose cells the panel borrows.
constexpr const char* kBorrower = "UIMain";
/// The display kinds that the cells' display hook knows.
constexpr uint32_t kBagCell = 0;
constexpr uint32_t kStallCell = 1;
constexpr uint32_t kEquipmentCell = 4;
// From this many entries on, RefreshHistory switches the grid from horizontal to vertical, with
// kHistoryPerLine set.
constexpr int32_t kFullHistory = 10;
constexpr int32_t kHistoryPerLine = 3;
/// The wardrobes whose entries can be shown off: clothes, hair, horse, weapon, back and mask.
constexpr int32_t kSharedWardrobes = 6;
/// Items that must never be offered: the scripts' special item, and the family's money.
constexpr std::string_view kReservedClass = "familymoney";
constexpr std::string_view kReservedTip = "ex silentio Plutus!";

int32_t Kind(eChatLinkType type) { return static_cast<int32_t>(type); }
int32_t Kind(eChatOperateType type) { return static_cast<int32_t>(type); }

// Cells are taken and released under the same window, so CellAt and OnDeactivate both ask here.
Ref<UIBase> Borrower() { return UIManager::Instance().GetUIByName(kBorrower); }

// Null when the object has no children or its first child has no label; callers check before they
// use it.
Ref<WidgetLabel> FirstChildLabel(const Ref<SceneObject>& object) {
    const List<Ref<SceneObject>>& children = object->Children();
    return children.IsEmpty() ? nullptr : children.First()->GetComponent<WidgetLabel>();
}

// Marks what the player has on: items of the equipment room and wardrobe entries for which
// IsEquipped holds.
void ShowCorner(const Ref<UIPropItem>& cell) {
    if (!cell->LeftTopSpr) return;
    cell->LeftTopSpr->SetSpriteName(std::string(kCornerSprite));
    cell->LeftTopSpr->Owner()->SetActive(true);
}

// For wardrobe entries and stall pets, whose cells are drawn piece by piece instead of through the
// cell's Init.
void ShowName(const Ref<UIPropItem>& cell, const std::string& name, PropQuality quality) {
    if (!cell->PropNameLabel) return;
    cell->PropNameLabel->SetText(ItemManager::GetColorStr(name, quality, false));
    cell->PropNameLabel->Owner()->SetActive(true);
}

}  // namespace

int32_t UIChatOperation::WindowWidth() { return ScreenInfo::Instance().GetUIFullScreenWidth(); }

// The hide subscription is made here and kept apart from mSubscriptions, which OnDeactivate
// empties: a hidden panel must still hear the message that brings it back.
void UIChatOperation::OnCreate() {
    mHideSubscription.Add<bool>(Key_HideChatLink, {this, &UIChatOperation::OnHideChatLink});
    // An entry with an object is a list that becomes the current kind; its action, if there is
    // one, fills it. An entry without an object is a plain action that leaves the current list in
    // place.
    const auto kind = [this](eChatOperateType type, const Ref<SceneObject>& shows, void (UIChatOperation::*action)()) {
        mInfoDic.Set(Kind(type), {shows, action ? Callback<>(this, action) : Callback<>()});
    };
    kind(eChatOperateType::emoticon, Emoticon, nullptr);
    kind(eChatOperateType::prop, PropGrid->Owner(), &UIChatOperation::RefreshProps);
    kind(eChatOperateType::roleInfo, nullptr, &UIChatOperation::AddRoleInfo);
    kind(eChatOperateType::curPos, nullptr, &UIChatOperation::AddRolePosition);
    kind(eChatOperateType::inputHistory, HistoryGrid->Owner(), &UIChatOperation::RefreshHistory);
    kind(eChatOperateType::wardrobeShare, PropGrid->Owner(), &UIChatOperation::RefreshMyWardrobe);
    kind(eChatOperateType::pet, PropGrid->Owner(), &UIChatOperation::RefreshPets);
    kind(eChatOperateType::redPacket, nullptr, &UIChatOperation::OpenRedPacket);
    kind(eChatOperateType::stall, PropGrid->Owner(), &UIChatOperation::RefreshExchangeItems);
    kind(eChatOperateType::team, nullptr, &UIChatOperation::SendTeamLink);
    kind(eChatOperateType::chatSet, nullptr, &UIChatOperation::OpenChatSet);
    UIHelper::AddBtnClickEvent(LinkBtn->Owner(), this, "OnClickEvent", LinkBtn->Owner());
    UIHelper::AddBtnClickEvent(HistoryTemp->Owner(), this, "OnClickEvent", HistoryTemp->Owner());
    // Reports the end of a slide. PlayAnim calls OnTweenOver itself when there is no distance to
    // cover.
    UIHelper::AddTweenerFinishEvent(Tweener, this, "OnTweenOver");
    // The panel starts hidden; PlayAnim activates it again.
    Owner()->SetActive(false);
}

// These subscriptions last only while the panel is active. The first activation goes to Prepare,
// which picks a kind itself; later ones select the last kind again, with mCurType zeroed first
// because SelectLink ignores the kind that is already current.
void UIChatOperation::OnActivate() {
    mSubscriptions.Add<>(Key_NewHistoryInput, {this, &UIChatOperation::NewHistory});
    mSubscriptions.Add<>(Key_ExchangeQuerySelfCommodities, {this, &UIChatOperation::RefreshExchangeData});
    mSubscriptions.Add<std::string>(Key_UIOpened, {this, &UIChatOperation::OnUIOpened});
    if (!mIsInit) return Prepare();
    // Every showing lists afresh what the selected kind offers.
    SelectLink(std::exchange(mCurType, 0));
}

// Hands the borrowed cells back, so the next showing starts from an empty pool and CellAt borrows
// anew. Before Prepare has run there are no cells to return.
void UIChatOperation::OnDeactivate() {
    mSubscriptions.RemoveAll();
    if (!mIsInit) return;
    const Ref<UIBase> borrower = Borrower();
    for (const Ref<UIPropItem>& cell : mPropItemList) UIPropItemMgr::Instance().Release(borrower, cell);
    mPropItemList.Clear();
}

// Runs once, on the first activation, so the layout keeps the window width measured then. With a
// width of 1000 and the pivot at x = 100, the content becomes 1000 - 100 - 80 = 820 wide.
void UIChatOperation::Prepare() {
    mIsInit = true;
    const Vector3 at = ContentPivot->GetTransform()->LocalPosition();
    ContentPivot->SetWidth(WindowWidth() - ToInt(at.x) - kContentMargin);
    // Read back from the widget, so that everything below follows the size it really has.
    const int32_t width = ContentPivot->Width();
    const int32_t height = ContentPivot->Height();
    // The box is as large as the content, with its centre half of content plus margin to the right
    // of the pivot: for a width of 820, (820 + 80) / 2 = 450. Vertically it extends upwards from
    // the pivot.
    if (const Ref<BoxCollider> box = ScrollView->Owner()->GetComponentInParent<BoxCollider>()) {
        box->GetTransform()->SetLocalPosition(
            {at.x + static_cast<float>((width + kContentMargin) / 2), at.y + static_cast<float>(height / 2), at.z});
        box->SetSize({static_cast<float>(width), static_cast<float>(height), 1});
    }
    const Ref<Panel> panel = ScrollView->GetPanel();
    panel->clipRegion = {0, 0, static_cast<float>(width), static_cast<float>(height)};
    // The clip region is centred on the panel, so its left edge lies half a width to the left:
    // -410 for a width of 820 and no offset. The three grids are placed from this edge and so stay
    // at the left whatever the width.
    const float left = panel->clipOffset.x - static_cast<float>(width / 2);
    PropGrid->GetTransform()->SetLocalPosition({left + 55, PropGrid->GetTransform()->LocalPosition().y, 0});
    HistoryGrid->GetTransform()->SetLocalPosition({left + 123, 70, 0});
    ExpressionGrid->GetTransform()->SetLocalPosition({left + 40, -32, 0});
    const Vector3 arrow = RightArrow->GetTransform()->LocalPosition();
    RightArrow->GetTransform()->SetLocalPosition({at.x + static_cast<float>(width) + 60, arrow.y, arrow.z});

    // The scripts decide which tabs exist and in what order. Without a script manager or its table
    // the list stays empty and no tabs are built.
    mDisplayChatLinks.Clear();
    if (const Ref<IChatManager> script = ChatManager::LuaInstance())
        if (const Ref<LuaTable> kinds = script->tbDisplayLinkType()) mDisplayChatLinks = kinds->As<List<int32_t>>();
    UIHelper::InitItem<WidgetButton>(LinkGrid->GetTransform(), LinkBtn, mDisplayChatLinks.Count(),
                                     {this, &UIChatOperation::OnSetLinkBtn});
    LinkGrid->Arrange();
    // Comes last, because SetBtnSprite can highlight a tab only once OnSetLinkBtn has registered
    // it.
    SelectLink(Kind(eChatOperateType::emoticon));
}

// Names the tab after its kind, such as "linkBtn_3", which OnClickEvent reads back. The kind comes
// from mDisplayChatLinks, so the index is the position on the grid and not the kind.
void UIChatOperation::OnSetLinkBtn(const Ref<WidgetButton>& btn, int32_t index) {
    const int32_t kind = mDisplayChatLinks[index];
    btn->Owner()->SetName(Format("linkBtn_{0}", kind));
    // Cleared before the handler is added, so that the tab has a single one, which passes the
    // tab's own object.
    btn->onClick.Clear();
    UIHelper::AddBtnClickEvent(btn->Owner(), this, "OnClickEvent", btn->Owner());
    // Must precede SetBtnSprite, which finds the button through this dictionary.
    mOperateDic.Set(kind, btn);
    SetBtnSprite(kind, false);
    if (const Ref<WidgetLabel> caption = FirstChildLabel(btn->Owner()))
        caption->SetText(StringsMgr::Get(Format("ChatLinkType_{0}", kind)));
}

// Does nothing for a kind without a tab. SelectLink relies on this, since the current kind may be
// one that the scripts did not list.
void UIChatOperation::SetBtnSprite(int32_t linkType, bool sel) {
    const Ref<WidgetButton> button = mOperateDic.GetOr(linkType);
    if (!button) return;
    button->SetNormalSprite(std::string(sel ? kSelectedSprite : kUnselectedSprite));
    if (const Ref<WidgetLabel> caption = FirstChildLabel(button->Owner()))
        caption->SetColor(UIHelper::HexToColor(sel ? kSelectedColour : kUnselectedColour, true));
}

// Choosing the current list again does nothing. Actions never become mCurType, so they can be
// tapped repeatedly, and a later showing returns to a list instead of repeating an action.
void UIChatOperation::SelectLink(int32_t linkType) {
    if (linkType == mCurType) return;
    const UIChatOperationInfo* info = mInfoDic.Find(linkType);
    if (!info) return;
    if (info->obj) {
        // The old tab has to be dimmed before mCurType is overwritten.
        SetBtnSprite(mCurType, false);
        mCurType = linkType;
        CloseExcept(info->obj);
        SetBtnSprite(linkType, true);
    }
    if (info->DoEvent) info->DoEvent();
}

// Several kinds share PropGrid, so moving from bag items to pets leaves the same grid active and
// only its cells change.
void UIChatOperation::CloseExcept(const Ref<SceneObject>& obj) {
    for (const Ref<SceneObject>& list :
         {HistoryGrid->Owner(), PropGrid->Owner(), WardrobeGrid->Owner(), Ref<SceneObject>(Emoticon)})
        list->SetActive(list == obj);
}

// During a slide mIsChatLinkDisplay still holds the state being left, and OnTweenOver flips it on
// arrival. Shown and moving therefore means sliding out; not shown and moving means sliding in. A
// request for the state already reached or already under way is dropped.
void UIChatOperation::OnHideChatLink(bool hide) {
    if (hide) {
        if (!mIsChatLinkDisplay && !mIsAnimPlaying) return;
        if (mIsChatLinkDisplay && mIsAnimPlaying) return;
        // A slide in that is turned back counts as arrived.
        mIsChatLinkDisplay = true;
        return PlayAnim(true);
    }
    if (mIsChatLinkDisplay && !mIsAnimPlaying) return;
    if (!mIsChatLinkDisplay && mIsAnimPlaying) return;
    // The mirror case: a slide out that is turned back counts as hidden, so that the flip on
    // arrival makes it shown.
    mIsChatLinkDisplay = false;
    PlayAnim(false);
}

void UIChatOperation::PlayAnim(bool hide) {
    const Ref<SceneObject> moved = Tweener->Owner();
    const Vector3 at = moved->GetTransform()->LocalPosition();
    const float y = hide ? kHiddenY : 0;
    // Must come before the tween starts. When the panel was inactive this also runs OnActivate, so
    // the list is filled as the panel slides in.
    Owner()->SetActive(true);
    moved->SetActive(true);
    // Keeps the speed constant. From -98 up to 0 the slide takes 98 / 245 * 0.3 = 0.12 seconds;
    // the full 245 takes 0.3.
    const float seconds = std::abs(y - at.y) / -kHiddenY * kSlideSeconds;
    mIsAnimPlaying = TweenPosition::Begin(moved, seconds, {at.x, y, at.z})->IsPlaying();
    // When no tween plays, the arrival is handled here, as otherwise the state would never flip.
    if (!mIsAnimPlaying) OnTweenOver();
}

// Flips the state on arrival. If the panel was shown before, it has now slid out and is
// deactivated, which also releases its cells through OnDeactivate; if it was hidden, it stays
// active.
void UIChatOperation::OnTweenOver() {
    mIsAnimPlaying = false;
    const bool wasShown = std::exchange(mIsChatLinkDisplay, !mIsChatLinkDisplay);
    if (!wasShown) return;
    Tweener->Owner()->SetActive(false);
    Owner()->SetActive(false);
}

// The panel gives way when another window opens. The broadcast comes back through OnHideChatLink,
// which ignores it if the panel is already sliding out.
void UIChatOperation::OnUIOpened(std::string) { Messenger<bool>::Broadcast(Key_HideChatLink, true); }

// Redraws only when the history is the current list; otherwise SelectLink fills it on the next
// switch.
void UIChatOperation::NewHistory() {
    if (mCurType == Kind(eChatOperateType::inputHistory)) RefreshHistory();
}

// The answer to the query sent by RefreshExchangeItems, which is run again now to draw the goods.
// It is ignored if the player has moved on to another list.
void UIChatOperation::RefreshExchangeData() {
    if (mCurType == Kind(eChatOperateType::stall)) RefreshExchangeItems();
}

// Starts a spring towards the panel's origin, for the lists that ask FinishCells for one; the
// others reset the scroll view directly.
void UIChatOperation::ResetPanelToBegin() {
    const Ref<PanelSpring> spring = ScrollView->Owner()->GetOrAddComponent<PanelSpring>();
    spring->target = Vector3(0);
    spring->SetEnabled(true);
}

// ---- The lists

Ref<UIPropItem> UIChatOperation::CellAt(int32_t index) {
    // Callers ask for 0, 1, 2 and so on without gaps, so an index beyond the pool is always its
    // next free place and the new cell lands at that index.
    if (index < mPropItemList.Count()) {
        const Ref<UIPropItem>& cell = mPropItemList[index];
        cell->Owner()->SetActive(true);
        return cell;
    }
    const Ref<UIPropItem> cell =
        UIPropItemMgr::Instance().GetPropItem(Borrower(), PropGrid->GetTransform(), Vector3(0), "", "Top");
    // Callers raise their count only after they have got a cell, so a failed request leaves no
    // hole in the list.
    if (!cell) return nullptr;
    // Set once, when the cell is borrowed. The cell's name decides what a tap means, so the
    // handler stays valid when another list reuses the cell.
    cell->FastSetClickEvent(this, "OnClickEvent", ScrollView->Owner()->Parent());
    mPropItemList.Add(cell);
    return cell;
}

// Closes each refill. Cells left over from a longer list are hidden but kept: after twelve items,
// five pets use cells 0 to 4 and cells 5 to 11 are hidden. Row height and cells per line vary by
// kind, so they are set before the grid is arranged, and scrolling is reset after it.
void UIChatOperation::FinishCells(int32_t used, float gridY, int32_t perLine, bool spring) {
    for (int32_t index = used; index < mPropItemList.Count(); ++index) mPropItemList[index]->Owner()->SetActive(false);
    const Vector3 at = PropGrid->GetTransform()->LocalPosition();
    PropGrid->GetTransform()->SetLocalPosition({at.x, gridY, at.z});
    PropGrid->maxPerLine = perLine;
    PropGrid->Arrange();
    spring ? ResetPanelToBegin() : ScrollView->ResetPosition();
}

// Lists the worn equipment first and then the main bag, both through the same running count, so
// the bag continues where the equipment ended.
void UIChatOperation::RefreshProps() {
    int32_t used = 0;
    const auto add = [&](uint32_t id, uint32_t display) {
        // An id of 0 is an empty place in the room and takes up no cell.
        if (id == 0) return;
        const Ref<UIPropItem> cell = CellAt(used);
        if (!cell) return;
        ++used;
        cell->Owner()->SetName(Format("item_{0}", id));
        cell->Init(id, 0, display, nullptr, false);
        if (display == kEquipmentCell) ShowCorner(cell);
    };
    // Equipment is read from row 0 only, while the bag below is walked column by column.
    if (const Ref<ItemRoom> worn = PlayerItem::GetRoom(ITEM_ROOM::EQUIP))
        for (int32_t x = 0; x < worn->width(); ++x) add(worn->GetCell(x, 0), kEquipmentCell);
    if (const Ref<ItemRoom> bag = PlayerItem::GetRoom(ITEM_ROOM::MAINBAG))
        for (int32_t x = 0; x < bag->width(); ++x)
            for (int32_t y = 0; y < bag->height(); ++y) add(bag->GetCell(x, y), kBagCell);
    FinishCells(used, 55, 2, true);
}

void UIChatOperation::RefreshMyWardrobe() {
    int32_t used = 0;
    const Ref<PlayerWardrobe> wardrobe = Player::me()->mWardrobe;
    // A missing wardrobe ends the loop before its first lap, and FinishCells still runs to hide
    // the previous list's cells.
    for (int32_t kind = 0; wardrobe && kind < kSharedWardrobes; ++kind) {
        const auto type = static_cast<KE_WardrobeType>(kind);
        const Ref<WardrobeBase> part = wardrobe->GetWardrobe(type);
        if (!part) continue;
        for (const auto& [id, entry] : part->mDicWardrobeItems) {
            // An entry that the table lacks has nothing to show.
            const Ref<KWardrobeData> look = WardrobeSetting::GetData(type, id);
            if (!look) continue;
            const Ref<UIPropItem> cell = CellAt(used);
            // Leaves only the inner loop; the next wardrobe asks for a cell again at the same
            // index.
            if (!cell) break;
            ++used;
            // The cell may still show an entry of another list, so it is cleared before the parts
            // used here are drawn.
            cell->ResetUI();
            // The entry's id comes first and the wardrobe second, as OnClickEvent expects:
            // "wardrobeItem_31_2" is entry 31 of wardrobe 2.
            cell->Owner()->SetName(Format("wardrobeItem_{0}_{1}", id, kind));
            UIPropItem::SetIcon(cell->Icon, look->iconName, nullptr);
            UIPropItem::SetIconBg(cell->QltBg, look->mQlt, false);
            ShowName(cell, look->strName, look->mQlt);
            if (part->IsEquipped(id)) ShowCorner(cell);
        }
    }
    FinishCells(used, 10, 1, false);
}

void UIChatOperation::RefreshPets() {
    int32_t used = 0;
    for (const Ref<PetItem>& pet : Player::me()->mPets->GetAllSortPetData()) {
        const Ref<UIPropItem> cell = CellAt(used);
        if (!cell) break;
        ++used;
        cell->Owner()->SetName(Format("petItem_{0}_{1}", pet->nId, pet->petID));
        cell->ResetUI();
        // A pet without table data keeps a cleared cell with its level and can still be tapped,
        // since the link needs only the two ids in the name.
        if (const Ref<PetsSetting::PetsData> kind = pet->petSetData) {
            UIPropItem::SetIconBg(cell->QltBg, kind->qlt, false);
            UIPropItem::SetIcon(cell->Icon, kind->iconName, nullptr);
        }
        if (cell->NumLabel) {
            cell->NumLabel->SetText(StringsMgr::Get("ChatMsg_PetLevel", pet->level));
            cell->NumLabel->Owner()->SetActive(true);
        }
    }
    FinishCells(used, 50, 2, true);
}

void UIChatOperation::RefreshExchangeItems() {
    int32_t used = 0;
    ExchangeMgr& market = ExchangeMgr::Instance();
    // Without stall data the list is empty for now, and the previous kind's cells are hidden
    // below. The answer arrives as Key_ExchangeQuerySelfCommodities and leads back here through
    // RefreshExchangeData.
    if (!market.CurStallData()) {
        // The list fills when the server's answer comes.
        market.C2SQuerySelfCommodities();
    } else {
        for (const Ref<CommodityItem>& good : market.CurStallData()->mCommodites) {
            // Skipped goods take no cell, so the list has no gaps.
            if (good->CommodityStatus != eCommodityStatus::Valid || !market.IsValuableCommodity(good)) continue;
            const Ref<UIPropItem> cell = CellAt(used);
            if (!cell) break;
            ++used;
            cell->Owner()->SetName(Format("stall_{0}", good->CommodityId));
            cell->ResetUI();
            // Set only for a pet commodity that has both its pet and the pet's table data.
            // Anything else is drawn as an item by Init.
            const Ref<PetsSetting::PetsData> pet =
                good->CommodityType == eCommodityType::PetItem && good->PetItem ? good->PetItem->petSetData : nullptr;
            if (!pet) {
                cell->Init(good->PropItem, 0, kStallCell);
                continue;
            }
            UIPropItem::SetIcon(cell->Icon, pet->iconName, nullptr);
            UIPropItem::SetIconBg(cell->QltBg, pet->qlt, false);
            ShowName(cell, pet->petName, pet->qlt);
            if (cell->PropNameLabel) cell->PropNameLabel->Owner()->Parent()->SetActive(true);
        }
    }
    FinishCells(used, 10, 1, false);
}

void UIChatOperation::RefreshHistory() {
    const List<Ref<Chat::ChatInputHistory>>& entries = ChatManager::Instance().HistoryInput();
    const int32_t count = entries.Count();
    // A copy, because instantiating a button below adds a child to the grid. The copy holds just
    // the buttons that were there before, which is also what the hiding loop needs.
    const List<Ref<SceneObject>> children(HistoryGrid->Owner()->Children());
    // Buttons are reused by position and made only when they run out. With three entries the names
    // run history_03, history_02, history_01, and the two digits keep 02 ahead of 10 when sorted
    // by name.
    for (int32_t index = 0; index < count; ++index) {
        Ref<SceneObject> button = index < children.Count() ? children[index] : nullptr;
        if (!button) {
            button = UIBase::Instantiate(HistoryTemp->Owner(), HistoryGrid->GetTransform(), "");
            const Ref<WidgetButton> click = button->GetComponent<WidgetButton>();
            click->onClick.Clear();
            UIHelper::AddBtnClickEvent(button, this, "OnClickEvent", button);
        }
        button->SetActive(true);
        // Named by age, so that the grid's order by name lists the newest first.
        button->SetName(Format("history_{0:00}", count - index));
        if (const Ref<WidgetLabel> label = FirstChildLabel(button)) label->SetText(entries[index]->mDisplayStr);
    }
    // Hides old buttons beyond the entries; with five buttons and three entries, those at 3 and 4.
    for (int32_t index = count; index < children.Count(); ++index) children[index]->SetActive(false);
    HistoryGrid->sortByName = true;
    if (count < kFullHistory) {
        HistoryGrid->direction = GridDirection::Horizontal;
    } else {
        HistoryGrid->direction = GridDirection::Vertical;
        HistoryGrid->maxPerLine = kHistoryPerLine;
    }
    HistoryGrid->Arrange();
    ScrollView->ResetPosition();
}

// ---- The actions

void UIChatOperation::OfferLink(int32_t linkType, const List<Any>& fields) {
    // All links but the team invitation go out this way. The order and types of the fields belong
    // to the link type, so a caller must not rearrange them.
    Messenger<Ref<Chat::ChatInputLinkInfo>>::Broadcast(
        Key_AddChatLink, Chat::ChatLinkProcess::Instance().MakeLinkInfo(linkType, fields));
}

void UIChatOperation::AddRoleInfo() { OfferLink(Kind(eChatLinkType::roleInfo), {Any(Player::me()->GetPlayerName())}); }

void UIChatOperation::AddRolePosition() {
    const LevelManager& level = LevelManager::Instance();
    const Ref<Npc> own = Player::me()->npc;
    // Without an npc the position is sent as the origin. Only x and z go into the link, cut to
    // whole 16-bit numbers.
    const Vector3 at = own ? own->DisplayPos() : Vector3(0);
    OfferLink(Kind(eChatLinkType::rolePos),
              {Any(static_cast<int16_t>(level.currentMapId)), Any(static_cast<int16_t>(ToInt(at.x))),
               Any(static_cast<int16_t>(ToInt(at.z))), Any(static_cast<int32_t>(level.currentServerId))});
}

void UIChatOperation::OpenRedPacket() {
    UIManager::Instance().OpenUI("UIRedPacket", New<UIRedPacketData>());
    // If opening the window has already started the slide out, this second request is dropped by
    // OnHideChatLink.
    Messenger<bool>::Broadcast(Key_HideChatLink, true);
}

void UIChatOperation::SendTeamLink() {
    // Outside a team the player gets a tip and no link is offered.
    if (!TeamMgr::Instance().IsInTheTeam()) return UIManager::PushScreenTip(StringsMgr::Get("ChatMsg_NotInTeam"));
    // A team invitation has no fields, and a link made without any would be none.
    Messenger<Ref<Chat::ChatInputLinkInfo>>::Broadcast(
        Key_AddChatLink, New<Chat::ChatInputLinkInfo>(Kind(eChatLinkType::teamInfo), List<Any>()));
}

void UIChatOperation::OpenChatSet() { UIManager::Instance().OpenUI("UIChatSet"); }

// ---- Clicks

void UIChatOperation::OnClickEvent(const Ref<SceneObject>& obj) {
    // Splits a name into a word and its numbers: "wardrobeItem_31_2" gives "wardrobeItem" with 31
    // and 2. If any later piece is not a number, the tap is ignored.
    const List<std::string> pieces = Text::Split(obj->Name(), '_');
    // 64 bits wide, since some ids are unsigned and others signed 32-bit values; each branch
    // narrows to its own type.
    List<int64_t> numbers;
    for (int32_t index = 1; index < pieces.Count(); ++index) {
        const std::optional<int64_t> number = TryParse<int64_t>(pieces[index]);
        if (!number) return;
        numbers.Add(*number);
    }
    const std::string& first = pieces.First();
    // Yields nothing when the name has too few numbers, so each branch checks before acting.
    const auto number = [&](int32_t index) -> std::optional<int64_t> {
        return numbers.HasIndex(index) ? std::optional(numbers[index]) : std::nullopt;
    };
    if (first == "linkBtn") {
        if (const auto kind = number(0)) SelectLink(static_cast<int32_t>(*kind));
    } else if (first == "item") {
        if (const auto id = number(0)) OfferItem(static_cast<uint32_t>(*id));
    } else if (first == "history") {
        const List<Ref<Chat::ChatInputHistory>>& entries = ChatManager::Instance().HistoryInput();
        const auto age = number(0);
        // The number is an age counted from 1. With three entries, history_01 takes entries[2],
        // the newest, and history_03 takes entries[0]; an age of 0 or 4 would fall outside the
        // list.
        if (!age || *age < 1 || *age > entries.Count()) return;
        Messenger<Ref<Chat::ChatInputHistory>>::Broadcast(Key_AddChatHistoryInput,
                                                          entries[entries.Count() - static_cast<int32_t>(*age)]);
    } else if (first == "wardrobeItem") {
        const auto id = number(0);
        const auto kind = number(1);
        if (id && kind) OfferWardrobe(static_cast<uint32_t>(*id), static_cast<int32_t>(*kind));
    } else if (first == "petItem") {
        const auto id = number(0);
        const auto kind = number(1);
        if (id && kind)
            OfferLink(Kind(eChatLinkType::pet), {Any(static_cast<int32_t>(*id)), Any(static_cast<uint32_t>(*kind))});
    } else if (first == "stall") {
        if (const auto id = number(0)) OfferStallGood(static_cast<int32_t>(*id));
    }
}

void UIChatOperation::OfferItem(uint32_t itemId) {
    const Ref<Item> item = ItemManager::Instance().GetItemByID(itemId);
    // The item may have gone since the list was drawn.
    if (!item) return;
    const ItemIndex reserved = LuaScriptMgr::GetLuaMemberInPath<ItemIndex>("ClientEvent.GMIndex");
    if (item->index == reserved || (item->info && item->info->szClass == kReservedClass))
        return UIManager::PushScreenTip(std::string(kReservedTip));
    // Wrapped as a Ref<Object>, so that the field holds the base reference type and not Ref<Item>.
    OfferLink(Kind(eChatLinkType::item), {Any(Ref<Object>(item))});
}

// Each lookup may come up empty, and the link is then still offered with level 0. The player's sex
// and faction go along with the entry, its wardrobe and its level.
void UIChatOperation::OfferWardrobe(uint32_t entryId, int32_t kind) {
    const Ref<PlayerWardrobe> wardrobe = Player::me()->mWardrobe;
    const Ref<WardrobeBase> part = wardrobe ? wardrobe->GetWardrobe(static_cast<KE_WardrobeType>(kind)) : nullptr;
    const Ref<WardrobeItem> entry = part ? part->GetItem(entryId) : nullptr;
    const uint8_t level = entry ? entry->GetLevel() : 0;
    const Ref<Player>& me = Player::me();
    OfferLink(Kind(eChatLinkType::wardrobe),
              {Any(entryId), Any(kind), Any(level), Any(static_cast<uint8_t>(me->GetSex())),
               Any(static_cast<uint8_t>(me->GetFactionId()))});
}

void UIChatOperation::OfferStallGood(int32_t commodityId) {
    ExchangeMgr& market = ExchangeMgr::Instance();
    // The name carries just the id, so the commodity is looked up again in the current stall data;
    // if the data or the commodity has gone, nothing is offered.
    if (!market.CurStallData()) return;
    const List<Ref<CommodityItem>>& goods = market.CurStallData()->mCommodites;
    const int32_t found =
        goods.FindIndex([&](const Ref<CommodityItem>& good) { return good->CommodityId == commodityId; });
    if (found < 0) return;
    const Ref<CommodityItem>& good = goods[found];
    // The commodity type is converted to the server's form, while the id, currency type and price
    // are passed as they stand.
    OfferLink(Kind(eChatLinkType::exchangesell), {Any(market.ToServerCommodityType(good)), Any(good->CommodityId),
                                                  Any(good->eCurrencyType), Any(good->Currency)});
}
