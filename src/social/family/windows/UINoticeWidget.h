#pragma once

#include "engine/scene/Component.h"

class TextInput;
class WidgetGrid;

/// The family announcement, with the buttons that edit it in place.
class UINoticeWidget final : public Component {
public:
    Ref<WidgetGrid> mBtnGrid;
    /// "editNotice", "acceptNotice" and "cancelNotice".
    Ref<SceneObject> mHandleBtn;
    Ref<SceneObject> mAccpetBtn;
    Ref<SceneObject> mCancelBtn;
    /// Told the edited text.
    Callback<std::string> onClickAcceptBtn;
    Callback<> onClickCancelBtn;
    Ref<TextInput> mNoticeInput;

    void Show(const std::string& strValue, bool canHandle);
    void UpdateNoticeUI(bool state);
    void UpdateNoticeUI();
    void OnClickEvent(const Ref<SceneObject>& obj);
    void OnClickAcceptBtn();
    void OnClickCancelBtn();

    bool IsInEdition() const { return _isInEdition; }

private:
    void OnCreate() override;

    bool _isInEdition = false;
    /// The text last shown or accepted.
    std::string _mStrValue;
};
