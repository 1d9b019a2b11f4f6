#pragma once

#include "base/Math.h"
#include "engine/scene/Component.h"

class PositionSpring;
class WidgetLabel;

/// A strip of numbers that the player drags to pick one. The picked one lies at the origin of the strip's parent.
class UINumberSel final : public Component {
public:
    struct REFLECTED NumInfo {
        Ref<WidgetLabel> mLabel;
        int32_t mValue = 0;
    };

    int32_t MinNum = 0, MaxNum = 0;
    /// On each side of the picked one.
    int32_t DisplayLabelCount = 7;
    int32_t LabelHeight = 0;
    /// On the strip.
    Ref<PositionSpring> NumLabelParentSpring;
    Ref<WidgetLabel> NumLabel;

    int32_t CurSelNum() const { return mCulSelNum; }
    /// May be called before the wheel is first shown.
    void SetLvl(int32_t selLvl);
    /// Picks the number, and puts the strip there at once.
    void InitSelValue(int32_t selNum);
    /// Picks the number and labels its neighbours. Labels that are not needed stay as they are.
    void SetSelValue(int32_t selNum);
    /// The two ends of the rising run of labels.
    NumInfo GetMaxNumInfo() const;
    NumInfo GetMinNumInfo() const;

    void OnPress(bool pressed);
    void OnDrag(Vector2 delta);

private:
    void OnCreate() override;
    /// The strip's height at which the number is picked.
    float HeightOf(int32_t number) const { return static_cast<float>(LabelHeight * (number - MinNum)); }
    void PutStripAt(float height);

    List<NumInfo> mNumInfo;
    int32_t mCulSelNum = 1;
    bool mIsPressed = false;
    bool mInit = false;
};
