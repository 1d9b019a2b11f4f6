#pragma once

#include "base/Dictionary.h"
#include "base/List.h"
#include "chat/ChatExpressionMgr.h"
#include "engine/scene/Component.h"

class ScrollView;
class UIChatExpressionItem;
class WidgetButton;
class WidgetGrid;

/// The expression picker of the link panel: a tab per open package, and its expressions, each sent as a link of its
/// own when tapped.
class UIChatExpression final : public Component {
public:
    Ref<WidgetGrid> EmoticonGrid;
    /// The first child carries the caption.
    Ref<WidgetButton> EmoticonBtn;
    Ref<WidgetGrid> ExpressionGrid;
    /// Carries a button.
    Ref<UIChatExpressionItem> ExpressionItem;
    Ref<ScrollView> ExpressionView;

    void Open();
    void Close();
    void SelEmoticon(int32_t emoticonId);
    void OnEmoticonBtnCallBack(const Ref<WidgetButton>& button, int32_t index);
    void OnExpressionCallBack(const Ref<UIChatExpressionItem>& item, int32_t index);
    void OnClickEvent(const Ref<SceneObject>& obj);
    void OnExpressionClick(const Ref<UIChatExpressionItem>& item);

    int32_t SelectedEmoticon() const { return mCurSelEmoticon; }

private:
    void OnActivate() override { Open(); }
    void OnDeactivate() override { Close(); }
    void BindExpression(const Ref<UIChatExpressionItem>& item);

    bool mInit = false;
    int32_t mCurSelEmoticon = 0;
    List<int32_t> mEmoticons;
    List<Ref<ChatExpressionMgr::ChatExpressionData>> mCurExpressionData;
    Dictionary<int32_t, Ref<WidgetButton>> mBtns;
};
