/*
 * Decides how a cell looks for a set of flags and the quality of what it holds. ShowItem is the
 * entry point: it reads the cell's item or template, then sets labels, corner marks, lock, frame,
 * animated background and stars in turn. Frame, grade mark and background are all derived from one
 * number, the steps of a quality above orange. Parts that the template lacks are skipped, except
 * the star label, which is made on demand.
 */
#include "base/Numbers.h"
#include "data/StringsMgr.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"
#include "items/Item.h"
#include "items/ItemManager.h"
#include "items/cells/windows/UIPropBgEffectMgr.h"
#include "items/cells/windows/UIPropItem.h"
#include "lua/LuaValues.h"
#include "ui/UIHelper.h"
#include "ui/UIManager.h"
#include "ui/icons/DynamicAtlasMgr.h"
#include "widgets/SpriteAnimation.h"
#include "widgets/WidgetSprite.h"
#include "widgets/text/WidgetLabel.h"
#include "world/player/Player.h"

namespace {

using Flag = ePropShowItem;

// Counts up to 99999 are written in full; from 100000 on they are given in units of
// kShortenedUnit.
constexpr int32_t kFirstShortenedCount = 100000;
constexpr int32_t kShortenedUnit = 10000;
constexpr int32_t kBackgroundDepth = 3;
constexpr Vector3 kCorner{-24, 24, 0};
constexpr Vector3 kTimeOutCorner{-6, 24, 0};
constexpr Vector3 kStarsPlace{49, 36, 0};
constexpr Vector3 kStarsScale{0.7f, 0.7f, 1};
constexpr int32_t kStarsSpacing = -7;

/// From orange on, each colour has three grades, which share a frame.
constexpr int32_t kGrades = 3;
// Indexed by the steps above orange modulo kGrades, so the first grade of a colour has no mark.
constexpr std::array<std::string_view, kGrades> kGradeMarks{"", "dj_red3", "dj_red2"};
// Indexed by the steps divided by kGrades. Orange to Gold3 may therefore span at most nine values,
// or the index would leave the array.
constexpr std::array<std::string_view, 3> kBackgrounds{"", "hong_se_000", "cai_se_"};

/// -1 for a quality that is not graded.
int32_t StepsAboveOrange(PropQuality quality) {
    // Relies on the graded qualities having consecutive values in the enum.
    const bool isGraded = quality >= PropQuality::Orange && quality <= PropQuality::Gold3;
    return isGraded ? Underlying(quality) - Underlying(PropQuality::Orange) : -1;
}

bool Has(uint32_t flags, Flag flag) { return (flags & Underlying(flag)) != 0; }

/// At the sprite's own size.
void ShowSprite(const Ref<WidgetSprite>& part, std::string name) {
    // The name is set before the size is fitted, because the size comes from the named sprite.
    if (!part) return;
    part->SetSpriteName(std::move(name));
    part->FitToContent();
    part->Owner()->SetActive(true);
}

}  // namespace

std::string UIPropItem::GetItemQltBg(PropQuality q) {
    const int32_t steps = StepsAboveOrange(q);
    // Three grades collapse into one frame. Four steps above orange give 4 / 3 = 1, the frame
    // after orange's, while GetEquipFlag takes 4 % 3 = 1 and so the mark "dj_red3".
    return Format("box_q{0}", steps < 0 ? Underlying(q) : Underlying(PropQuality::Orange) + steps / kGrades);
}

std::string UIPropItem::GetEquipFlag(PropQuality qlt) {
    // An ungraded quality gives -1, which is raised to 0 and so shares the empty entry with the
    // first grades.
    return std::string(kGradeMarks[std::max(StepsAboveOrange(qlt), 0) % kGrades]);
}

std::string UIPropItem::GetNamePrefix(PropQuality qlt) {
    return std::string(kBackgrounds[std::max(StepsAboveOrange(qlt), 0) / kGrades]);
}

bool UIPropItem::IsEquip(Template itemInfo) { return itemInfo && Item::IsEquipGenre(itemInfo->nItemGenre); }

void UIPropItem::SetIcon(Sprite sprite, const std::string& spriteName, Atlas atlas) {
    // The own player must exist by now. With faction 3 and sex 1, "icon_{0}_{1}" becomes
    // "icon_3_1".
    const std::string name = Format(spriteName, Player::me()->GetFactionId(), Player::me()->GetSex());
    DynamicAtlasMgr::Instance().SetUISprite(sprite, name, atlas);
}

void UIPropItem::SetIcon(Sprite sprite, Template setting, Atlas atlas) {
    // Without a template the sprite keeps its present icon.
    if (setting) SetIcon(sprite, setting->szIconImage, atlas);
}

void UIPropItem::SetIconBg(Sprite sprite, PropQuality pq, bool pixelPerfect, const Ref<Item>&) {
    if (!sprite) return;
    // An atlas that the sprite already has is kept. The RoundBoxQuality overload below replaces it
    // in any case.
    if (!sprite->Atlas()) sprite->SetAtlas(UIManager::CommonAtlas());
    sprite->SetSpriteName(GetItemQltBg(pq));
    if (pixelPerfect) sprite->FitToContent();
}

void UIPropItem::SetIconBg(Sprite sprite, Template setting, bool pixelPerfect) {
    if (setting) SetIconBg(sprite, setting->mPropQuality, pixelPerfect);
}

void UIPropItem::SetIconBg(Sprite sprite, RoundBoxQuality pq, bool pixelPerfect) {
    if (!sprite) return;
    sprite->SetAtlas(UIManager::CommonAtlas());
    sprite->SetSpriteName(Format("sg_q{0}", Underlying(pq)));
    if (pixelPerfect) sprite->FitToContent();
}

void UIPropItem::ShowItem(const Ref<UIPropItem>& propItem, uint32_t showItem) {
    UIPropItem& cell = *propItem;
    const Ref<BASICPROP_BASEDATA> info = cell.ItemInfo();
    const PropQuality quality = info ? info->mPropQuality : PropQuality::Null;

    cell.ShowLabels(showItem);
    cell.ShowCornerMark(showItem);
    // Reads mItem and not PropItem(), so that merely showing a template does not make an item. A
    // template therefore has no bound mark.
    Show(cell.LeftBottomSpr, Has(showItem, Flag::ShowSuo) && cell.mItem && cell.mItem->bind);
    Show(cell.CenterSpr, Has(showItem, Flag::ShowRedBg));
    if (cell.CenterSpr && IsShown(cell.CenterSpr)) {
        ShowSprite(cell.CenterSpr, "img_suo");
        // Undoes the partial fill that a cool-down may have left on this shared sprite; otherwise
        // the lock could be drawn in part.
        cell.CenterSpr->SetFillAmount(1);
    }
    Show(cell.RightTopSpr, Has(showItem, Flag::ShowBetterEquipArrow));
    if (const std::string grade = GetEquipFlag(quality); !grade.empty())
        ShowSprite(cell.RightBottomSpr, grade);
    else
        Show(cell.RightBottomSpr, false);
    SetIconBg(cell.QltBg, quality, true);
    cell.SetItemBgEffect(quality);
    cell.ShowStars();
}

void UIPropItem::ShowLabels(uint32_t flags) const {
    const Ref<BASICPROP_BASEDATA> info = ItemInfo();
    Show(PropNameLabel, Has(flags, Flag::ShowName));
    if (PropNameLabel && IsShown(PropNameLabel))
        PropNameLabel->SetText(info ? ItemManager::GetColorStr(info->szName, info->mPropQuality, UseLightColor) : "");

    // Equipment shows no count, even when the flag asks for one.
    Show(NumLabel, Has(flags, Flag::ShowNum) && !IsEquip(info));
    if (NumLabel && IsShown(NumLabel))
        NumLabel->SetText(ItemCount() < kFirstShortenedCount
                              ? ToText(ItemCount())
                              : StringsMgr::Get("battlePoint_type1_more", ItemCount() / kShortenedUnit));
}

void UIPropItem::ShowCornerMark(uint32_t flags) const {
    if (!LeftTopSpr) return;
    const auto showAt = [this](std::string name, Vector3 place) {
        ShowSprite(LeftTopSpr, std::move(name));
        LeftTopSpr->GetTransform()->SetLocalPosition(place);
    };
    // The first matching flag wins, in this order. With ShowTimeOut and ShowExpired both set, the
    // time-out mark appears. The combine mark names no sprite of its own: it keeps the present
    // one, and is merely fitted, placed and shown.
    if (Has(flags, Flag::ShowCombine))
        showAt(LeftTopSpr->SpriteName(), kCorner);
    else if (Has(flags, Flag::ShowTimeOut))
        showAt("img_xianshi", kTimeOutCorner);
    else if (Has(flags, Flag::ShowExpired))
        showAt("wg_expired", kCorner);
    else if (Has(flags, Flag::ShowValuableSpr))
        ShowSprite(LeftTopSpr, Format("valuable_{0}", ItemInfo() ? Underlying(ItemInfo()->mPropQuality) : 0));
    else
        Show(LeftTopSpr, false);
}

void UIPropItem::ShowStars() {
    // Stars need a live item with an enhancement of at least 1, so a template gets none, and a
    // label left from an earlier item is hidden.
    const bool hasStars = mItem && mItem->enhance >= 1;
    if (hasStars && !UpstarLabel) MakeStarLabel();
    Show(UpstarLabel, hasStars);
    if (!hasStars) return;
    // Entry 1 of the table picks the symbol and entry 2 says how often it is repeated: 2 and 3
    // give "<star2><star2><star2>".
    const Ref<LuaTable> stars = UIHelper::GetStarInfo(mItem->enhance);
    const std::string symbol = Format("<star{0}>", stars->Get<int32_t>(1));
    std::string text;
    for (int32_t left = stars->Get<int32_t>(2); left > 0; --left) text += symbol;
    UpstarLabel->SetText(text);
}

void UIPropItem::MakeStarLabel() {
    const Ref<SceneObject> holder = SceneObject::Create("UpstarLabel", Owner());
    if (Icon) holder->SetLayer(Icon->Owner()->Layer());
    holder->GetTransform()->SetLocalScale(kStarsScale);
    UpstarLabel = holder->AddComponent<WidgetLabel>();
    UpstarLabel->SetPivot(Pivot::Right);
    UpstarLabel->SetFont(UIManager::Instance().Font);
    // One above the icon, so the stars are drawn over it. The icon's depth already contains the
    // cell's offset; without an icon the offset is used directly.
    UpstarLabel->SetDepth((Icon ? Icon->Depth() : mDepthOffset) + 1);
    UpstarLabel->SetSpacingX(kStarsSpacing);
    holder->GetTransform()->SetLocalPosition(kStarsPlace);
    // Lets later offsets move the label too. An empty list must stay empty, because OffsetDepth
    // collects the widgets only then, and it will find this label by itself.
    if (!mWidgets.IsEmpty()) mWidgets.Add(UpstarLabel);
}

void UIPropItem::SetItemBgEffect(PropQuality pq) {
    const std::string prefix = GetNamePrefix(pq);
    // A quality without an animation gives back the background that an earlier item may have had.
    if (prefix.empty()) return ResetBgEffect();
    if (!UIPropBgEffectMgr::Exists()) return;
    // The result is not used here: the call is relied on to set bgEffectObj, which the next lines
    // read. A background that the cell already has is kept and just given new frames.
    if (!bgEffectObj)
        UIPropBgEffectMgr::Instance().GetBgEffectItem(this, GetTransform(), Vector3(0), "be_" + Name(),
                                                      Layers::kNames[Owner()->Layer()]);
    // Set at each display, because OffsetDepth leaves the borrowed background out of its list.
    bgEffectObj->GetComponent<WidgetSprite>()->SetDepth((QltBg ? QltBg->Depth() : mDepthOffset) + kBackgroundDepth);
    bgEffectObj->GetComponent<SpriteAnimation>()->namePrefix = prefix;
}

void UIPropItem::ResetBgEffect() {
    if (UIPropBgEffectMgr::Exists()) UIPropBgEffectMgr::Instance().ReleaseAll(this);
}
