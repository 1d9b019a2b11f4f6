#pragma once

#include "base/Math.h"
#include "core/values/MagicAttrib.h"
#include "engine/scene/Component.h"

class WidgetLabel;
class WidgetSprite;

/// One line of a list of attributes: a name, a value and, behind an arrow, the value after an upgrade.
class UIMagicAttribItem : public Component {
public:
    Ref<WidgetLabel> PropertyNameLabel;
    Ref<WidgetLabel> CurrentValueLabel;
    /// These two may be absent.
    Ref<WidgetSprite> ArrowSpr;
    Ref<WidgetLabel> NextValueLabel;
    /// Where the value stands when there is no arrow.
    Vector3 OnlyShowCurValuePos;

    /// Notes where the template put the value; only the first call counts.
    void Init();
    virtual void SetText(const std::string& propertyName, const std::string& currentValue,
                         const std::string& nextValue);
    /// Shows a current and a next attribute, or a single one: as the next with `isEndAttrib`, else as the current.
    void SetMagicItem(bool isEndAttrib, const List<MagicAttrib>& magicAttribs);

protected:
    void ShowLine(const std::string& name, const std::string& value, bool withArrow);

private:
    bool mInit = false;
    Vector3 mOrgLabelPos;
};

/// A line with marks for an attribute that is not there yet, and for one that can rise no further. Both may be absent.
class UIMagicAttribItemEx final : public UIMagicAttribItem {
public:
    Ref<SceneObject> NoAttribObj;
    Ref<SceneObject> MaxLevelObj;

    void SetText(const std::string& propertyName, const std::string& currentValue,
                 const std::string& nextValue) override;
};
