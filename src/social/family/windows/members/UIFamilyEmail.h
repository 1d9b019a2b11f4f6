#pragma once

#include "social/family/windows/UIFamilyPageInfo.h"
#include "ui/controls/ScrollViewExtension.h"

class TextInput;
class WidgetButton;
class WidgetLabel;
class WidgetSprite;
enum class FamilyMailType : int32_t;

/// One choice of addressees for a family mail.
struct REFLECTED FamilyEmailData {
    uint32_t id = 0;
    FamilyMailType eType{};
    std::string strName;
};

/// The family mail, written to all members or to the officers; it lives inside the member list.
class UIFamilyEmail final : public UIFamilyPageInfo {
public:
    Ref<TextInput> mInput;
    Ref<WidgetSprite> sendMilMoneyType;
    Ref<WidgetLabel> sendMailCost;
    Ref<WidgetButton> closeBtn;

    void OpenPage() override;
    void OnClickEvent(const Ref<SceneObject>& argObj) override;
    void OnUpdateItem(const Ref<SceneObject>& arg, int32_t idx, const Ref<ScrollViewExtension>& sc) override;

    void Close();
    void SendEmail();
    /// The server has sent the mail.
    void OnMailSent();

    /// A mail has gone out, and the server has not yet said that it was sent.
    bool IsSending() const { return mSending; }

private:
    void OnCreate() override;
    void OnDeactivate() override;
    void StopListening();

    List<FamilyEmailData> _mCachedItems;
    bool mListening = false;
    bool mSending = false;
};

/// One choice of addressees; choosing one clears the other.
class UIFamilyEmailItem final : public ScrollerViewItem {
public:
    /// The chosen indexes, shared by every choice and kept while the client runs.
    static inline List<int32_t> itemSelected;

    Ref<WidgetLabel> szNameLabel;
    Ref<SceneObject> mSelectObj;

    void UpdateShow(const FamilyEmailData& data);
    void OnClickEvent();
    void OnSelctItem(bool state, int32_t idx);

private:
    void OnActivate() override;
    void OnDeactivate() override;
};
