/*
 * Declares a window that keeps skill data by number and the number of the selected skill, and the
 * scroll row that stands for one such skill. Server data comes in through OnGetServerData as a
 * dictionary of the same type as the window's own store. Rows are drawn and clicked through
 * handlers that receive the row's index and the scroll view, so an index has to be turned into a
 * skill through the window's lists. The fill of the experience bar is held as two numbers, the
 * shown one and the aimed one, which OnFrame and SetExp share as members of the same window.
 */
#pragma once

#include "base/Dictionary.h"
#include "social/family/FamilyProxy.h"
#include "ui/UIBase.h"
#include "ui/controls/ScrollViewExtension.h"

// These classes appear below only inside Ref, so their names are enough here. A member held by
// value, or an inline body that uses one of them, would need the full header.
class FamilyMilitarySettingData;
class Item;
class ProgressBar;
class Toggle;
class UIGeneralItem;
class UIMainGeneralItem;
class WidgetButton;
class WidgetLabel;
class WidgetSprite;
// Giving the underlying type makes the enum usable by value in OnItemRemoved without its list of
// values. The type has to agree with the one in the full definition, or the two declarations
// conflict.
enum class ITEM_ROOM : int32_t;

/// The military house: the family skills of one type per tab, and for the selected one its level, experience,
/// effects, conditions and costs, with the buttons that cultivate it.
class UIFamilyMilitaryHouse final : public UIBase {
public:
    static constexpr std::string_view SkillUpgradeEffectResName = "jinengshengji";
    static constexpr std::string_view ExpEffectResName = "UI_jing_yan_tiao";

    /// Shown once data has arrived.
    Ref<SceneObject> root;
    Ref<SceneObject> maxLevelObj;
    Ref<SceneObject> notMaxLevelObj;
    Ref<ScrollViewExtension> mSkillItemEx;
    Ref<WidgetLabel> mSklNameLb;
    Ref<ProgressBar> mSklExpProgressBar;
    Ref<WidgetLabel> mSklExpLb;
    Ref<WidgetLabel> mSklLevelLb;
    Ref<WidgetLabel> mSklProDescLb;
    Ref<WidgetLabel> mSklNextLevlLb;
    Ref<WidgetLabel> mSklNextProDescLb;
    Ref<WidgetLabel> mSklUpgradeConditionLb;
    Ref<WidgetSprite> mSklItemSp;
    Ref<WidgetSprite> mSklItemQult;
    Ref<WidgetLabel> mSklItemNum;
    Ref<WidgetLabel> mFamilyCurrencyCost;
    Ref<UIMainGeneralItem> mUpgradeCurrencyCost;
    Ref<WidgetLabel> mFamilyCurrencyOwn;
    Ref<UIMainGeneralItem> mUpgradeCurrecyOwn;
    Ref<WidgetButton> mUpgradeBtn;
    Ref<WidgetButton> mUpgradeMulBtn;
    Ref<WidgetButton> mUseItemBtn;
    Ref<SceneObject> addtionPage;
    Ref<ScrollViewExtension> mAdditionScrollEx;
    Ref<SceneObject> RedNotice;
    /// Each named by its skill type.
    List<Ref<Toggle>> TitleToggle;
    Ref<WidgetButton> closeBtn;
    /// Stops the reminders; the tick is `ExtObj`.
    Ref<UIGeneralItem> TipsCheck;
    Ref<SceneObject> mExpEffect;

    void OpenWindow(const Ref<WidgetFont>& font, const Ref<UIInfo>& info) override;
    void CloseWindow() override;
    void OnClickEvent(const Ref<SceneObject>& obj) override;

    void SetDefaultToggle();
    void OnTabValueChange(const Ref<Toggle>& toggle);
    void ShowSkillItem(const Ref<SceneObject>& obj, int32_t index, const Ref<ScrollViewExtension>& sc);
    void OnClickSkillItem(int32_t idx, const Ref<ScrollViewExtension>& sc);
    void OnGetServerData(const Dictionary<int32_t, Ref<FamilyMilitarySkillData>>& msg);
    void OnFamilyDataChange();
    void UpdateInfoPage(const Ref<FamilyMilitarySkillData>& serverData);
    void SetExp(const Ref<FamilyMilitarySkillData>& serverData, bool playAnim);
    void PlayUpgradeEffect(const Ref<FamilyMilitarySkillData>& data, bool playAnim);
    void SetDefaultInfoPage();
    void ShowAdditionPage();
    void UpdateAddtionItem(const Ref<SceneObject>& obj, int32_t index, const Ref<ScrollViewExtension>& scroll);
    // Static, so it works from its argument alone and cannot depend on the selected skill.
    static std::string getText1ColorHex(const std::string& value);
    void OnEffectLoad(const Ref<SceneObject>& obj, const std::string& assetBundleName, const std::string& asetName,
                      const Ref<Object>& arg);

    // Returns -1 in a new window, so a caller must test for that before using the result as a key.
    int32_t SelectedSkill() const { return _currentSelectSklId; }
    // Shown and aimed fill are separate so that the bar can stand between two values. Both start
    // at 0, which means a new window has no distance left to cover.
    float ShownFill() const { return mCurExpFillMount; }
    float AimedFill() const { return mNextExpFillMount; }
    // Hands out the window's own list by reference: it must not outlive the window, and its
    // content changes when the window changes the list. Copy it to keep a fixed state.
    const List<std::string>& Additions() const { return _additionList; }

private:
    // Private overrides are still reached through virtual calls on the base, but cannot be called
    // by name on this class from outside.
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnFrame() override;
    void ListenToItems(bool on);
    void OnItemChanged(const Ref<Item>& item);
    void OnItemRemoved(ITEM_ROOM room, const Ref<Item>& item);
    void RedrawSelected();
    bool IsAtTop(const Ref<FamilyMilitarySkillData>& data) const;
    void ShowFill(float fill);

    Dictionary<int32_t, Ref<FamilyMilitarySkillData>> _familySkillDataList;
    Ref<FamilyMilitarySettingData> _militaryHouseSettingData;
    // Holds numbers of the dictionary's key type and no data references.
    List<int32_t> _currentTpSkillData;
    List<std::string> _additionList;
    int32_t _currentSelectSklId = -1;
    Ref<Toggle> _toggle;
    bool mIsInit = false;
    Ref<SceneObject> _skillUpgradeEffect;
    Ref<SceneObject> _skillPlayUpgradeEffect;
    int32_t _currentSelectSklLvl = 0;
    float mCurExpFillMount = 0;
    float mNextExpFillMount = 0;
};

/// A skill's row in the military house.
class UIFamilyMilitarySkillItem final : public ScrollerViewItem {
public:
    Ref<WidgetSprite> mSkillIcon;
    Ref<WidgetLabel> mSkillName;
    Ref<WidgetLabel> mSkillLevel;
    Ref<WidgetLabel> mSimpleDesc;
    Ref<SceneObject> openObj;
    Ref<SceneObject> notOpenObj;
    Ref<WidgetLabel> notOpenLabel;
    Ref<SceneObject> selectObj;
    Ref<FamilyMilitarySkillData> mMilitaryData;

    int32_t CurSklId() const { return sklId; }
    void OnClickItem(int32_t selectIndex, const Ref<ScrollViewExtension>& sc);
    void UpdateItemInfo(const Ref<FamilyMilitarySkillData>& data);
    // Whether the row is selected comes from the caller, since the row has no flag of its own for
    // it.
    void UpdateShow(const Ref<FamilyMilitarySkillData>& data, bool selectThis);

private:
    void OnActivate() override;
    void OnDeactivate() override;

    // Starts at -1, the same mark the window uses for no selected skill.
    int32_t sklId = -1;
};
