/*
 * Builds the open list anew on each opening, as a panel of its own under the outermost panel, and
 * destroys it on closing. The list object is also the open state, so opening does nothing while it
 * exists. A press on the widget behind the box closes the list, and a press on a row picks its
 * item, which closes the list and then sets the value.
 */
#include "widgets/controls/PopupList.h"

#include "widgets/Panel.h"
#include "widgets/WidgetSprite.h"
#include "widgets/controls/WidgetButton.h"
#include "widgets/touch/EventTrigger.h"
#include "widgets/touch/TouchRouter.h"

namespace {

/// Above the other panels of its window.
constexpr int32_t kSortingLead = 50;
constexpr int32_t kPadding = 6;

Ref<Panel> OutermostPanel(Ref<Panel> panel) {
    while (const Ref<Panel> parent = panel->ParentPanel()) panel = parent;
    return panel;
}

}  // namespace

void PopupList::OnCreate() {
    TouchRouter::MakeTouchable(Owner());
    // A stored value goes onto the label without notifying; an empty one leaves the label's text
    // alone.
    if (!mValue.empty()) SetValue(mValue, false);
}

void PopupList::SetValue(std::string value, bool notify) {
    mValue = std::move(value);
    if (label) label->SetText(mValue);
    if (notify) Handler::RunAll(onChange);
}

void PopupList::OnClick() {
    if (Enabled()) Open();
}

void PopupList::Open() {
    if (IsOpen() || items.IsEmpty() || !IsActiveAndEnabled()) return;
    const Ref<Panel> home = Owner()->GetComponentInParent<Panel>();
    mList = SceneObject::Create("PopupList", OutermostPanel(home)->Owner());
    mList->SetLayer(home->DrawnLayer());
    mList->AddComponent<Panel>()->SetSortingOrder(home->SortingOrder() + kSortingLead);

    const Ref<Widget> outside = SceneObject::Create("Outside", mList)->AddComponent<Widget>();
    outside->fill = 0;
    outside->UpdateAnchors();
    outside->Owner()->AddComponent<EventTrigger>()->onPress.Add(Handler({this, &PopupList::Close}));

    const Ref<WidgetSprite> box = SceneObject::Create("Box", mList)->AddComponent<WidgetSprite>();
    box->SetAtlas(atlas);
    box->SetSpriteName(backSprite);
    box->touchable = true;
    PlaceBox(*box);
    // The rows take their width from the box, so it must have been placed and sized before.
    for (int32_t index = 0; index < items.Count(); ++index) AddRow(box->Owner(), index, box->Width() - 2 * kPadding);
}

/// Hangs it under the control, or as near to that as the screen allows.
void PopupList::PlaceBox(Widget& box) {
    const Bounds control = Widget::RelativeBounds(mList->GetTransform(), GetTransform());
    box.SetPivot(Pivot::Top);
    // As wide as the control; 3 items at a row height of 44 give 3 * 44 + 2 * 6 = 144.
    box.SetSize(static_cast<int32_t>(std::lround(control.size.x)), items.Count() * rowHeight + 2 * kPadding);
    const Vector2 top(control.center.x, control.Min().y);
    const Rect rect = box.LocalRect();
    const Vector2 shift = mList->GetComponent<Panel>()->OffsetToShow(top + rect.Min(), top + rect.Max());
    box.GetTransform()->SetLocalPosition({top + shift, 0});
}

void PopupList::AddRow(const Ref<SceneObject>& box, int32_t index, int32_t width) {
    const std::string item = items[index];
    const Ref<SceneObject> row = SceneObject::Create(std::to_string(index), box);
    // Measured down from the box's top pivot to the row's middle: at a row height of 44, row 0
    // lies at -28 and row 1 at -72.
    row->GetTransform()->SetLocalPosition({0, -kPadding - index * rowHeight - rowHeight / 2, 0});
    const Ref<WidgetSprite> mark = row->AddComponent<WidgetSprite>();
    mark->SetAtlas(atlas);
    mark->SetSpriteName(index == SelectedIndex() ? markSprite : "");
    mark->SetSize(width, rowHeight);
    // The handler keeps its own copy of the text, so later changes to `items` do not alter what an
    // open row picks.
    row->AddComponent<WidgetButton>()->onClick.Add(Handler([self = WeakRef(this), item] { self->Pick(item); }));

    const Ref<WidgetLabel> text = SceneObject::Create("Label", row)->AddComponent<WidgetLabel>();
    text->SetDepth(1);
    text->SetFont(font);
    text->SetFontSize(fontSize);
    text->SetColor(textColor);
    text->SetText(item);
}

void PopupList::Pick(std::string item) {
    // Closed first, so that the change handlers find the list closed and may open it again.
    Close();
    SetValue(std::move(item));
}

void PopupList::Close() {
    if (!mList) return;
    mList->SetActive(false);
    DestroyLater(std::exchange(mList, nullptr));
}
