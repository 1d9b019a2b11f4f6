#pragma once

#include "engine/scene/Handler.h"
#include "widgets/text/WidgetLabel.h"

/// Opens a list of texts on a click, above everything else, and remembers which was picked.
class PopupList : public Component {
public:
    List<Handler> onChange;
    List<std::string> items;
    /// Shows the value, when set.
    Ref<WidgetLabel> label;

    /// The look of the open list. Without a font or an atlas it uses the defaults.
    Ref<WidgetFont> font;
    Ref<WidgetAtlas> atlas;
    std::string backSprite;
    std::string markSprite;
    Color textColor = Color::White();
    int32_t fontSize = 24;
    int32_t rowHeight = 44;

    const std::string& Value() const { return mValue; }
    /// Also notifies when the value is the same again.
    void SetValue(std::string value, bool notify = true);
    /// -1 when the value is none of the items.
    int32_t SelectedIndex() const { return items.IndexOf(mValue); }

    bool IsOpen() const { return static_cast<bool>(mList); }
    void Open();
    void Close();

    void OnClick();

protected:
    void OnCreate() override;
    void OnDeactivate() override { Close(); }

private:
    void AddRow(const Ref<SceneObject>& box, int32_t index, int32_t width);
    void PlaceBox(Widget& box);
    void Pick(std::string item);

    REFLECTED std::string mValue;
    Ref<SceneObject> mList;
};
