/*
 * Shows the skills of the military house, their costs and conditions, and sends the requests that
 * train them. OnCreate seeds _familySkillDataList with an entry for each configured skill;
 * OnActivate asks the server for the real records and selects the first tab. Clicks and server
 * records then meet in the same three steps: UpdateInfoPage for the texts, PlayUpgradeEffect for a
 * level rise and SetExp for the bar's target, which OnFrame approaches. The flag mIsInit keeps the
 * first records from being animated. List rows are UIFamilyMilitarySkillItem components, which
 * follow clicks and a broadcast for each received record.
 */
#include "social/family/windows/buildings/UIFamilyMilitaryHouse.h"

#include "base/Numbers.h"
#include "base/Text.h"
#include "core/Messenger.h"
#include "data/StringsMgr.h"
#include "engine/render/renderers/ParticleSystem.h"
#include "engine/scene/Time.h"
#include "engine/storage/Preferences.h"
#include "items/CurrencyMgr.h"
#include "items/Item.h"
#include "items/ItemEvents.h"
#include "items/UIHelperItems.h"
#include "social/SocialEvents.h"
#include "social/family/FamilyManager.h"
#include "social/family/FamilySettingMgr.h"
#include "ui/UIHelper.h"
#include "ui/UIManager.h"
#include "ui/controls/UIMainGeneralItem.h"
#include "ui/icons/DynamicAtlasMgr.h"
#include "widgets/Panel.h"
#include "widgets/WidgetSprite.h"
#include "widgets/controls/ProgressBar.h"
#include "widgets/controls/Toggle.h"
#include "widgets/controls/WidgetButton.h"
#include "widgets/layout/ScrollView.h"
#include "widgets/text/WidgetLabel.h"
#include "world/player/Player.h"

namespace {

namespace Key = MessengerKeyDefine;

constexpr std::string_view kTipsKey = "MilitarySkillTips";
constexpr int32_t kMilitaryHouse = static_cast<int32_t>(FamilyBuildingType::MilitaryHouse);
/// The bar runs its whole length in 1/1.2 of a second.
constexpr float kFillPerSecond = 1.2f;
// Local height of the effect relative to the bar's foreground, which is its parent.
constexpr float kEffectBelowBar = -5;
constexpr int32_t kShownDigits = 6;
constexpr std::string_view kShort = "A91B1C";
constexpr std::string_view kEnough = "27681D";
constexpr std::string_view kShortInline = " [A91B1CFF]{0}[-] ";
constexpr std::string_view kEnoughInline = " [27681DFF]{0}[-] ";
/// Two conditions on one line.
constexpr std::string_view kConditionGap = "{0}                  {1}";
constexpr int32_t kPanelOrderAboveEffect = 2;

Color Shade(bool shortOf) { return UIHelper::HexToColor(shortOf ? kShort : kEnough, true); }

/// "name level need" for a level condition, the need in red while it is not met.
std::string LevelCondition(std::string_view textKey, int32_t need, int32_t have) {
    // The label and the level word take the common text colour and the number its own. With a need
    // of 20, a level of 19 gives the short colour and 20 gives the enough colour.
    return UIFamilyMilitaryHouse::getText1ColorHex(StringsMgr::Get(textKey)) +
           Format(have < need ? kShortInline : kEnoughInline, need) +
           UIFamilyMilitaryHouse::getText1ColorHex(StringsMgr::Get("G_STR_LEVEL"));
}

std::string Join(const std::string& before, const std::string& after) {
    // The first condition goes without a gap, so a missing earlier condition leaves no blank at
    // the start of the line.
    return before.empty() ? after : Format(kConditionGap, before, after);
}

}  // namespace

std::string UIFamilyMilitaryHouse::getText1ColorHex(const std::string& value) {
    // Wraps the text in the label's inline colour tags; "[-]" ends the colour, so text appended
    // afterwards is not affected.
    return Format("[5F2B14FF]{0}[-]", value);
}

void UIFamilyMilitaryHouse::OpenWindow(const Ref<WidgetFont>& font, const Ref<UIInfo>& info) {
    UIBase::OpenWindow(font, info);
    UIHelper::AddBtnClickEvent(closeBtn, this, "Close");
    UIHelper::AddBtnClickEvent(TipsCheck->Owner(), this, "OnClickEvent", TipsCheck->Owner());
    mAdditionScrollEx->onUpdateItem += {this, &UIFamilyMilitaryHouse::UpdateAddtionItem};
    // Item messages are followed from opening to closing, while the server messages are followed
    // from OnActivate to OnDeactivate.
    ListenToItems(true);
}

void UIFamilyMilitaryHouse::OnCreate() {
    // The window is shown before it is opened, and its first showing already draws the skills.
    const Ref<BaseBuildingSetting> setting = FamilySettingMgr::Instance().GetBaseBuildingSetting(kMilitaryHouse);
    // Stays null when the building has no settings; the methods that need the table test it and
    // return.
    _militaryHouseSettingData = setting ? setting->ToFamilyMilitary() : nullptr;
    if (!_militaryHouseSettingData) return;
    for (const int32_t id : _militaryHouseSettingData->GetAllSkillIds()) {
        const Ref<FamilyMilitarySkillData> fresh = New<FamilyMilitarySkillData>();
        fresh->skillId = id;
        // The seeded entries let rows be drawn before the server replies. They also fix which ids
        // are kept, because OnGetServerData replaces existing entries and does not add new ones.
        _familySkillDataList.Set(id, fresh);
    }
}

void UIFamilyMilitaryHouse::CloseWindow() {
    UIBase::CloseWindow();
    ListenToItems(false);
}

// Adds or removes the same three listeners in one place, so that what OpenWindow registers is what
// CloseWindow takes away.
void UIFamilyMilitaryHouse::ListenToItems(bool on) {
    const Callback<Ref<Item>> changed{this, &UIFamilyMilitaryHouse::OnItemChanged};
    const Callback<ITEM_ROOM, Ref<Item>> removed{this, &UIFamilyMilitaryHouse::OnItemRemoved};
    if (on) {
        Messenger<Ref<Item>>::AddListener(Key::Key_AddItem, changed);
        Messenger<ITEM_ROOM, Ref<Item>>::AddListener(Key::Key_RemoveItem, removed);
        Messenger<Ref<Item>>::AddListener(Key::Key_SyncItemCount, changed);
    } else {
        Messenger<Ref<Item>>::RemoveListener(Key::Key_AddItem, changed);
        Messenger<ITEM_ROOM, Ref<Item>>::RemoveListener(Key::Key_RemoveItem, removed);
        Messenger<Ref<Item>>::RemoveListener(Key::Key_SyncItemCount, changed);
    }
}

void UIFamilyMilitaryHouse::OnItemChanged(const Ref<Item>& /*item*/) { RedrawSelected(); }
void UIFamilyMilitaryHouse::OnItemRemoved(ITEM_ROOM /*room*/, const Ref<Item>& /*item*/) { RedrawSelected(); }

// The costs on the page compare with what the player owns, so item changes redraw it. Before a
// skill is selected the id is -1, which has no entry, and nothing is drawn.
void UIFamilyMilitaryHouse::RedrawSelected() {
    if (const Ref<FamilyMilitarySkillData> entry = _familySkillDataList.GetOr(_currentSelectSklId))
        UpdateInfoPage(entry);
}

void UIFamilyMilitaryHouse::OnActivate() {
    // The list callbacks have to be in place before SetDefaultToggle, because filling the list
    // draws its rows through ShowSkillItem and the first selection goes through onClickItem.
    mSkillItemEx->onClickItem += {this, &UIFamilyMilitaryHouse::OnClickSkillItem};
    mSkillItemEx->onUpdateItem += {this, &UIFamilyMilitaryHouse::ShowSkillItem};
    // Until the next records arrive, the bar jumps to its value and a level difference is not
    // taken for an upgrade.
    mIsInit = false;
    FamilyManager::Instance().ShowCultivateInfo(std::nullopt);
    Messenger<Dictionary<int32_t, Ref<FamilyMilitarySkillData>>>::AddListener(
        Key::FamilyMsg_ShowCultivateInfo, {this, &UIFamilyMilitaryHouse::OnGetServerData});
    Messenger<>::AddListener(Key::FamilyMsg_RefreshMainPage, {this, &UIFamilyMilitaryHouse::OnFamilyDataChange});
    // Cleared before the tab is chosen, so that the first row drawn becomes the selection.
    _currentSelectSklId = -1;
    SetDefaultToggle();
    UIHelper::SetActive(TipsCheck->ExtObj, Preferences::GetInt(std::string(kTipsKey)) == 1);
}

void UIFamilyMilitaryHouse::OnDeactivate() {
    mSkillItemEx->onClickItem -= {this, &UIFamilyMilitaryHouse::OnClickSkillItem};
    mSkillItemEx->onUpdateItem -= {this, &UIFamilyMilitaryHouse::ShowSkillItem};
    Messenger<Dictionary<int32_t, Ref<FamilyMilitarySkillData>>>::RemoveListener(
        Key::FamilyMsg_ShowCultivateInfo, {this, &UIFamilyMilitaryHouse::OnGetServerData});
    Messenger<>::RemoveListener(Key::FamilyMsg_RefreshMainPage, {this, &UIFamilyMilitaryHouse::OnFamilyDataChange});
    // The content stays hidden after this until OnGetServerData shows it again, so a reopened
    // window does not display old records.
    UIHelper::SetActive(root, false);
}

// Dispatches on the object's name, split at underscores: the first part is the action and the
// second its argument. "upgrade_5" trains the selected skill five times, and "item_" followed by
// an item string shows that item's tips. The two actions that need an argument are ignored when it
// is absent.
void UIFamilyMilitaryHouse::OnClickEvent(const Ref<SceneObject>& obj) {
    const List<std::string> parts = Text::Split(obj->Name(), '_');
    const std::string& action = parts[0];
    if (action == "TipsCheck") {
        const std::string key(kTipsKey);
        // The stored value 1 means ticked; another value becomes 1 and 1 becomes 0.
        const int32_t value = Preferences::GetInt(key) == 1 ? 0 : 1;
        Preferences::SetInt(key, value);
        UIHelper::SetActive(TipsCheck->ExtObj, value == 1);
        // This window listens to the first message itself, so the toggle also redraws its own
        // records.
        Messenger<>::Broadcast(Key::FamilyMsg_RefreshMainPage);
        Messenger<>::Broadcast(Key::FamilyMsg_FamilyDataChange);
    } else if (action == "addition") {
        ShowAdditionPage();
    } else if (action == "closeAdditionPage") {
        UIHelper::SetActive(addtionPage, false);
    } else if (action == "closeBtn") {
        Close();
    } else if (action == "item" && parts.HasIndex(1)) {
        UIManager::ShowTips(Item::CreateItem(UIHelper::String2ItemIndex(parts[1])));
    } else if (action == "useitem") {
        FamilyManager::Instance().Cultivate(_currentSelectSklId, true, 1);
    } else if (action == "upgrade" && parts.HasIndex(1)) {
        const Ref<FamilyMilitarySkillData> entry = _familySkillDataList.GetOr(_currentSelectSklId);
        if (!entry || !_militaryHouseSettingData) return;
        const Ref<MilitaryHouseSkillData> row =
            FamilyMilitarySettingData::GetSkillData(entry->skillId, entry->skillLevel);
        if (!row) return;
        const int32_t times = Parse<int32_t>(parts[1]);
        const auto currency = static_cast<eCurrencyType>(row->currencyType);
        const int32_t own = Player::me()->GetMyECNum(currency);
        // The whole purchase has to be affordable: five times a cost of 300 needs 1500, and with
        // 1200 owned the exchange is opened for the missing 300 and no training request is sent.
        if (own < times * row->currencyCost) {
            UIManager::ShowDirectExchange(currency, times * row->currencyCost - own, this);
            return;
        }
        FamilyManager::Instance().Cultivate(_currentSelectSklId, false, times);
    }
}

void UIFamilyMilitaryHouse::SetDefaultToggle() {
    if (TitleToggle.IsEmpty()) return;
    for (int32_t at = 0; at < TitleToggle.Count(); ++at) TitleToggle[at]->SetValue(at == 0);
    // Called directly so that the list is filled even when the toggle was already on and setting
    // it changed nothing.
    OnTabValueChange(TitleToggle[0]);
}

void UIFamilyMilitaryHouse::OnTabValueChange(const Ref<Toggle>& toggle) {
    // Toggles that are switched off are ignored, so a change of tabs is handled once, for the tab
    // that becomes active.
    if (!toggle->Value() || !_militaryHouseSettingData) return;
    _toggle = toggle;
    // The toggle's name is the number of the skill type; a type without skills gives an empty list
    // instead of leaving the previous tab's skills.
    _currentTpSkillData =
        _militaryHouseSettingData->GetSkillDataListByType(Parse<int32_t>(toggle->Name())).value_or(List<int32_t>());
    // A list shown in this frame has not yet fitted its clip area, which places the rows.
    if (const Ref<Panel> clip = mSkillItemEx->Owner()->GetComponent<Panel>()) clip->FitClipRegion();
    mSkillItemEx->Init(_currentTpSkillData.Count(), true);
    // Goes through the list's callback rather than straight to OnClickSkillItem, so the rows hear
    // it too and move their highlight to row 0.
    if (!_currentTpSkillData.IsEmpty()) mSkillItemEx->onClickItem(0, mSkillItemEx);
}

void UIFamilyMilitaryHouse::ShowSkillItem(const Ref<SceneObject>& obj, int32_t index,
                                          const Ref<ScrollViewExtension>& /*sc*/) {
    if (!_currentTpSkillData.HasIndex(index)) return;
    const int32_t id = _currentTpSkillData[index];
    // With nothing selected yet, the row being drawn becomes the selection before the highlight
    // test below, so it is drawn as selected.
    if (_currentSelectSklId == -1) OnClickSkillItem(index, mSkillItemEx);
    const Ref<FamilyMilitarySkillData> entry = _familySkillDataList.GetOr(id);
    if (const Ref<UIFamilyMilitarySkillItem> row = obj->GetComponent<UIFamilyMilitarySkillItem>(); row && entry)
        row->UpdateShow(entry, id == _currentSelectSklId);
}

void UIFamilyMilitaryHouse::OnClickSkillItem(int32_t idx, const Ref<ScrollViewExtension>& /*sc*/) {
    if (!_currentTpSkillData.HasIndex(idx)) return;
    _currentSelectSklId = _currentTpSkillData[idx];
    const Ref<FamilyMilitarySkillData> entry = _familySkillDataList.GetOr(_currentSelectSklId);
    if (!entry) return SetDefaultInfoPage();
    UpdateInfoPage(entry);
    // A click changes skills, so the level is just recorded and the bar set at once. Animating
    // here would run from the previous skill's fill and compare levels of two different skills.
    PlayUpgradeEffect(entry, false);
    SetExp(entry, false);
}

// Takes in server records, whole or partial. Known ids replace their entries, the selected skill
// is redrawn with animation, and a broadcast lets the visible rows update themselves. The list of
// benefits is then rebuilt from the complete dictionary rather than from the message, so skills
// absent from a partial message keep their lines.
void UIFamilyMilitaryHouse::OnGetServerData(const Dictionary<int32_t, Ref<FamilyMilitarySkillData>>& msg) {
    for (const auto& [id, record] : msg) {
        if (_familySkillDataList.ContainsKey(id)) _familySkillDataList.Set(id, record);
        if (id == _currentSelectSklId) {
            UpdateInfoPage(record);
            // Runs after the texts and before the bar; it compares the new level with the recorded
            // one and then records the new one, so a second call with the same record plays
            // nothing.
            PlayUpgradeEffect(record, true);
            SetExp(record, true);
        }
        Messenger<Ref<FamilyMilitarySkillData>>::Broadcast(Key::FamilyMag_UpdateCultivateSkillItem, record);
    }
    // Built from scratch, so that a skill that rose has one line for its new level and none for
    // the old one. Skills below level 1 give no benefit and are left out.
    _additionList.Clear();
    if (_militaryHouseSettingData)
        for (const auto& [id, entry] : _familySkillDataList) {
            if (entry->skillLevel < 1) continue;
            if (const Ref<MilitaryHouseSkillData> row = FamilyMilitarySettingData::GetSkillData(id, entry->skillLevel))
                _additionList.Add(UIHelper::GetMagicDesc(row->attrib));
        }
    UIHelper::SetActive(root, true);
    // Set last, after the loop above has treated the first records as a starting state without
    // effects.
    mIsInit = true;
}

void UIFamilyMilitaryHouse::OnFamilyDataChange() {
    // OnGetServerData writes to _familySkillDataList while iterating over its argument, so the
    // dictionary cannot be passed to it directly.
    const Dictionary<int32_t, Ref<FamilyMilitarySkillData>> copy = _familySkillDataList;
    OnGetServerData(copy);
}

// A skill is at the top when the table has no row for the next level or when its own maximum is
// reached. With a maximum of 10, level 10 is the top even if a row 11 exists; a maximum of -1 sets
// no limit and the table's last row decides. Callers have to test _militaryHouseSettingData first,
// because it is dereferenced here.
bool UIFamilyMilitaryHouse::IsAtTop(const Ref<FamilyMilitarySkillData>& data) const {
    const int32_t most = _militaryHouseSettingData->GetSkillMaxLevel(data->skillId);
    return !FamilyMilitarySettingData::GetSkillData(data->skillId, data->skillLevel + 1) ||
           (most != -1 && data->skillLevel >= most);
}

// Fills the text part of the page for one record: the present level, then, below the top, the next
// level with its conditions and costs. It leaves the experience bar to SetExp.
void UIFamilyMilitaryHouse::UpdateInfoPage(const Ref<FamilyMilitarySkillData>& serverData) {
    if (!_militaryHouseSettingData) return;
    const int32_t level = serverData->skillLevel;
    const Ref<MilitaryHouseSkillData> row = FamilyMilitarySettingData::GetSkillData(serverData->skillId, level);
    const Ref<MilitaryHouseSkillData> next = FamilyMilitarySettingData::GetSkillData(serverData->skillId, level + 1);
    mSklLevelLb->SetText(std::to_string(level));
    if (row) {
        mSklNameLb->SetText(row->skillName);
        mSklProDescLb->SetText(UIHelper::GetMagicDesc(row->attrib));
    }
    const bool top = IsAtTop(serverData);
    if (!top && row) {
        mSklNextLevlLb->SetText(std::to_string(level + 1));
        // The next row exists here, because IsAtTop returns true when it is missing.
        mSklNextProDescLb->SetText(UIHelper::GetMagicDesc(next->attrib));
        const Ref<Family> own = FamilyManager::Instance().SelfFamily;
        std::string condition;
        // A threshold below 1 means that the condition does not apply, and it adds no text; the
        // same holds for the two level conditions that follow.
        if (row->weeklyContributionSum >= 1) {
            const std::string text = StringsMgr::Get("C_STR_FAMILY_WeeklyContribution");
            condition = own->GetWeeklyContributionSum() < row->weeklyContributionSum
                            ? Format("{0} [ff0000]{1}[-]", getText1ColorHex(text), row->weeklyContributionSum)
                            : getText1ColorHex(Format("{0} {1}", text, row->weeklyContributionSum));
        }
        if (row->playerLevel >= 1)
            condition =
                Join(condition, LevelCondition("C_STR_FAMILY_Player", row->playerLevel, Player::me()->GetLevel()));
        if (row->militaryHouseLevel >= 1)
            condition = Join(condition, LevelCondition("C_STR_FAMILY_MilitaryHouse", row->militaryHouseLevel,
                                                       own->BuildingLv[kMilitaryHouse]));
        mSklUpgradeConditionLb->SetText(condition);

        const std::string donation = UIHelper::ParseCurrency2LabelName(eCurrencyType::EC_Type_FAMILYDONATE);
        const int32_t donated = Player::me()->GetMyECNum(eCurrencyType::EC_Type_FAMILYDONATE);
        mFamilyCurrencyCost->SetText(UIHelper::NormalizeCount(row->familyCurrencyCost, kShownDigits) + donation);
        mFamilyCurrencyOwn->SetText(UIHelper::NormalizeCount(donated, kShownDigits) + donation);
        // The owned amount takes the short colour while it is below the cost; an amount equal to
        // the cost counts as enough.
        mFamilyCurrencyOwn->SetColor(Shade(donated < row->familyCurrencyCost));

        const auto currency = static_cast<eCurrencyType>(row->currencyType);
        const std::string label = CurrencyMgr::Instance().GetCurrencyLabelName(currency);
        const int32_t owned = Player::me()->GetMyECNum(currency);
        mUpgradeCurrencyCost->Description->SetText(UIHelper::NormalizeCount(row->currencyCost, kShownDigits) + label);
        mUpgradeCurrecyOwn->Description->SetText(UIHelper::NormalizeCount(owned, kShownDigits) + label);
        mUpgradeCurrecyOwn->Description->SetColor(Shade(owned < row->currencyCost));
    }
    // The two blocks exclude each other: the top level shows one, and a skill that can still rise
    // shows the other.
    UIHelper::SetActive(maxLevelObj, top);
    UIHelper::SetActive(notMaxLevelObj, !top);
    mUpgradeBtn->SetIsEnabled(!top);
    mUpgradeMulBtn->SetIsEnabled(!top);
    if (top) mUseItemBtn->SetIsEnabled(false);
}

// Keeps the remembered fill and the bar in step. OnFrame continues from the remembered value, so
// the bar should be moved through this method during animation.
void UIFamilyMilitaryHouse::ShowFill(float fill) {
    mCurExpFillMount = fill;
    mSklExpProgressBar->SetValue(fill, false);
}

// Sets the label and the target fill. Experience 30 of 120 gives "30/120" and a target of 0.25; at
// the top the label repeats the need and the target is 1. A need of 0 gives an empty bar instead
// of a division by zero.
void UIFamilyMilitaryHouse::SetExp(const Ref<FamilyMilitarySkillData>& serverData, bool playAnim) {
    if (!_militaryHouseSettingData) return;
    const Ref<MilitaryHouseSkillData> row =
        FamilyMilitarySettingData::GetSkillData(serverData->skillId, serverData->skillLevel);
    const int32_t need = row ? row->levelUpExp : 0;
    if (IsAtTop(serverData)) {
        mNextExpFillMount = 1;
        mSklExpLb->SetText(Format("{0}/{0}", need));
    } else {
        mNextExpFillMount = need > 0 ? static_cast<float>(serverData->skillExp) / static_cast<float>(need) : 0;
        mSklExpLb->SetText(Format("{0}/{1}", serverData->skillExp, need));
    }
    // Jumps to the target before the first records are in, when the current fill is negative, or
    // when no animation is wanted. Otherwise the current fill is left behind and OnFrame closes
    // the distance.
    if (!mIsInit || mCurExpFillMount < 0 || !playAnim) ShowFill(mNextExpFillMount);
}

void UIFamilyMilitaryHouse::OnFrame() {
    if (!mIsInit) return;
    // The exact comparison of floats works because the last step is clamped with std::min, which
    // returns the target itself.
    if (mCurExpFillMount == mNextExpFillMount) {
        if (mExpEffect && mExpEffect->Active()) mExpEffect->SetActive(false);
        return;
    }
    const float step = Time::Delta() * kFillPerSecond;
    float fill = 0;
    if (mCurExpFillMount >= 1)
        fill = std::min(step, mNextExpFillMount);
    else if (mCurExpFillMount > mNextExpFillMount)
        fill = std::min(mCurExpFillMount + step, 1.0f);
    else
        fill = std::min(mCurExpFillMount + step, mNextExpFillMount);
    ShowFill(fill);
    if (!mExpEffect) return;
    mExpEffect->SetActive(true);
    const float width =
        mSklExpProgressBar->foreground ? static_cast<float>(mSklExpProgressBar->foreground->Width()) : 0;
    // With a foreground 200 wide, a fill of 0.5 puts the effect at x = 100, the moving end of the
    // bar. Without a foreground it stays at 0.
    mExpEffect->GetTransform()->SetLocalPosition({fill * width, kEffectBelowBar, 0});
}

// Plays the upgrade effect on the selected skill's row when its level has risen since the last
// call. In each case the level is recorded at the end, which makes the next comparison possible.
void UIFamilyMilitaryHouse::PlayUpgradeEffect(const Ref<FamilyMilitarySkillData>& data, bool playAnim) {
    if (!mIsInit || !playAnim) {
        _currentSelectSklLvl = data->skillLevel;
        return;
    }
    // The row is searched among the list's present components, since a skill scrolled away may
    // have none.
    Ref<UIFamilyMilitarySkillItem> row;
    for (const Ref<UIFamilyMilitarySkillItem>& candidate :
         mSkillItemEx->Owner()->GetComponentsInChildren<UIFamilyMilitarySkillItem>())
        if (candidate->CurSklId() == _currentSelectSklId) row = candidate;
    const Ref<Panel> panel = mSkillItemEx->Owner()->GetComponent<Panel>();
    const auto inView = [&](const Ref<WidgetLabel>& label) {
        if (!panel || !label) return false;
        // A panel without a visible rectangle does not clip, so the label counts as visible. The
        // label's position is converted into the panel's local space, where the rectangle is
        // measured.
        const std::optional<Rect> visible = panel->VisibleRect();
        const Vector3 at = panel->GetTransform()->InverseTransformPoint(label->GetTransform()->Position());
        return !visible || visible->Contains(Vector2(at));
    };
    // Both the name and the description have to lie inside the clip area, so that the effect does
    // not appear on a row scrolled partly out of view.
    if (row && _currentSelectSklLvl < data->skillLevel && inView(row->mSkillName) && inView(row->mSimpleDesc) &&
        _skillUpgradeEffect) {
        const Ref<Transform>& icon = row->mSkillIcon->GetTransform();
        if (_skillPlayUpgradeEffect) {
            // One copy of the effect serves the whole list: it is switched off, moved to the row's
            // icon and switched on again.
            _skillPlayUpgradeEffect->SetActive(false);
            _skillPlayUpgradeEffect->GetTransform()->SetParent(icon, Keep::Local);
            _skillPlayUpgradeEffect->GetTransform()->SetLocalPosition({});
            _skillPlayUpgradeEffect->SetActive(true);
        } else {
            _skillPlayUpgradeEffect = UIBase::Instantiate(_skillUpgradeEffect, icon, _skillUpgradeEffect->Name());
            _skillPlayUpgradeEffect->GetTransform()->SetLocalPosition({});
            // The template was deactivated in OnEffectLoad, so a copy made from it has to be
            // activated.
            _skillPlayUpgradeEffect->SetActive(true);
        }
        if (const Ref<ParticleSystem> particles = _skillPlayUpgradeEffect->GetComponentInChildren<ParticleSystem>())
            particles->Play();
    }
    _currentSelectSklLvl = data->skillLevel;
}

// Empties the page for a selected id that has no entry. Current and target fill both become 0, so
// OnFrame finds nothing to animate, and the three action buttons are disabled because there is no
// record to act on.
void UIFamilyMilitaryHouse::SetDefaultInfoPage() {
    mSklLevelLb->SetText("");
    mSklNameLb->SetText("");
    mSklProDescLb->SetText("");
    mSklExpLb->SetText(Format("{0}/{0}", 0));
    mCurExpFillMount = 0;
    mNextExpFillMount = 0;
    mSklExpProgressBar->SetValue(0, false);
    mSklNextLevlLb->SetText("");
    mSklNextProDescLb->SetText("");
    if (mSklItemQult && mSklItemQult->Owner()->Parent()) mSklItemQult->Owner()->Parent()->SetActive(false);
    mFamilyCurrencyCost->SetText("");
    UIHelper::SetActive(maxLevelObj, true);
    UIHelper::SetActive(notMaxLevelObj, true);
    mUpgradeBtn->SetIsEnabled(false);
    mUpgradeMulBtn->SetIsEnabled(false);
    mUseItemBtn->SetIsEnabled(false);
}

void UIFamilyMilitaryHouse::ShowAdditionPage() {
    // The count comes from the last records received; UpdateAddtionItem supplies the text as the
    // list asks for each row.
    mAdditionScrollEx->Init(_additionList.Count(), true);
    UIHelper::SetActive(addtionPage, true);
}

void UIFamilyMilitaryHouse::UpdateAddtionItem(const Ref<SceneObject>& obj, int32_t index,
                                              const Ref<ScrollViewExtension>& /*scroll*/) {
    const Ref<WidgetLabel> label = obj->GetComponentInChildren<WidgetLabel>(Hidden::Include);
    if (label && _additionList.HasIndex(index)) label->SetText(_additionList[index]);
}

// Receives loaded effects and tells them apart by asset name: SkillUpgradeEffectResName becomes
// the template copied by PlayUpgradeEffect, and another name is taken as the effect of the
// experience bar, which is used directly. A null object is ignored, and the users of both fields
// test for null.
void UIFamilyMilitaryHouse::OnEffectLoad(const Ref<SceneObject>& obj, const std::string& /*assetBundleName*/,
                                         const std::string& asetName, const Ref<Object>& /*arg*/) {
    if (!obj) return;
    if (asetName == SkillUpgradeEffectResName) {
        _skillUpgradeEffect = obj;
        obj->SetParent(root, Keep::Local);
    } else {
        mExpEffect = obj;
        // Parented before the loop below, which looks upwards from the particles for the panel
        // they are drawn in.
        if (mSklExpProgressBar->foreground) obj->SetParent(mSklExpProgressBar->foreground->Owner(), Keep::Local);
        for (const Ref<ParticleSystem>& particles : obj->GetComponentsInChildren<ParticleSystem>(Hidden::Include)) {
            const Ref<Panel> panel = particles->Owner()->GetComponentInParent<Panel>();
            // The panel's order is added to the particles' own, which keeps their order among
            // themselves: with the panel at 10, particles at 0 and 1 become 12 and 13.
            particles->sortingOrder += (panel ? panel->SortingOrder() : 0) + kPanelOrderAboveEffect;
        }
    }
    obj->GetTransform()->SetLocalScale(Vector3(1));
    // Both effects wait hidden; OnFrame and PlayUpgradeEffect switch them on when needed.
    obj->SetActive(false);
}

void UIFamilyMilitarySkillItem::OnActivate() {
    // The list is held weakly and may be gone, in which case there is no click callback to add or
    // remove.
    if (const Ref<ScrollViewExtension> list = mScrollView.Lock())
        list->onClickItem += {this, &UIFamilyMilitarySkillItem::OnClickItem};
    Messenger<Ref<FamilyMilitarySkillData>>::AddListener(Key::FamilyMag_UpdateCultivateSkillItem,
                                                         {this, &UIFamilyMilitarySkillItem::UpdateItemInfo});
    ScrollerViewItem::OnActivate();
}

void UIFamilyMilitarySkillItem::OnDeactivate() {
    if (const Ref<ScrollViewExtension> list = mScrollView.Lock())
        list->onClickItem -= {this, &UIFamilyMilitarySkillItem::OnClickItem};
    Messenger<Ref<FamilyMilitarySkillData>>::RemoveListener(Key::FamilyMag_UpdateCultivateSkillItem,
                                                            {this, &UIFamilyMilitarySkillItem::UpdateItemInfo});
    ScrollerViewItem::OnDeactivate();
}

void UIFamilyMilitarySkillItem::OnClickItem(int32_t selectIndex, const Ref<ScrollViewExtension>& /*sc*/) {
    // Each row compares the clicked index with its own, so the same click lights one row and
    // clears the others.
    UIHelper::SetActive(selectObj, selectIndex == index);
}

void UIFamilyMilitarySkillItem::UpdateItemInfo(const Ref<FamilyMilitarySkillData>& data) {
    // The broadcast reaches the active rows for each record, so a row picks out its own skill by
    // id. Its present highlight is passed on, because the record says nothing about selection.
    if (data->skillId == sklId) UpdateShow(data, selectObj && selectObj->Active());
}

// Draws one row from a record. The house level decides between two blocks: below the required
// level the row names that requirement, otherwise it shows the skill's level.
void UIFamilyMilitarySkillItem::UpdateShow(const Ref<FamilyMilitarySkillData>& data, bool selectThis) {
    mMilitaryData = data;
    const Ref<BaseBuildingSetting> setting = FamilySettingMgr::Instance().GetBaseBuildingSetting(kMilitaryHouse);
    const Ref<FamilyMilitarySettingData> table = setting ? setting->ToFamilyMilitary() : nullptr;
    const Ref<MilitaryHouseSkillData> row = FamilyMilitarySettingData::GetSkillData(data->skillId, data->skillLevel);
    // Stored before the return below, so that a row whose level has no table entry still
    // recognises later records of its skill.
    sklId = data->skillId;
    UIHelper::SetActive(selectObj, selectThis);
    if (!row) return;
    mSkillName->SetText(row->skillName);
    const int32_t houseLevel = FamilyManager::Instance().SelfFamily->BuildingLv[kMilitaryHouse];
    // A requirement of 3 opens the row at house level 3 and keeps it closed at 2.
    const bool open = houseLevel >= row->militaryHouseLevel;
    if (!open) {
        notOpenLabel->SetText(StringsMgr::Get("UIFamilyMilitary_Text1", row->militaryHouseLevel));
    } else {
        // Without a table, or with a maximum of -1, the bare level is shown, such as "4"; with a
        // maximum of 10 it reads "4/10".
        const int32_t most = table ? table->GetSkillMaxLevel(data->skillId) : -1;
        mSkillLevel->SetText(most == -1 ? std::to_string(data->skillLevel) : Format("{0}/{1}", data->skillLevel, most));
    }
    mSimpleDesc->SetText(row->simpleDesc);
    UIHelper::SetActive(openObj, open);
    UIHelper::SetActive(notOpenObj, !open);
    // The icon takes its own size.
    DynamicAtlasMgr::Instance().SetUISprite(mSkillIcon, row->skillIcon);
}
