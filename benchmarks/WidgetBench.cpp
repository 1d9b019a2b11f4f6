/*
 * Measures the drawing of a screen of labelled buttons by two figures: the vertices built in a
 * frame where nothing has changed, and the draw calls of such a frame. Each figure makes its own
 * Buttons, whose constructor already draws once, so that the frame measured is the second and the
 * work of first showing the buttons is left out.
 */
#include "Figure.h"
#include "engine/Engine.h"
#include "engine/bundle/BuiltIn.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Time.h"
#include "support/base/TemporaryFolder.h"
#include "support/engine/BuildFolders.h"
#include "widgets/PanelDrawing.h"
#include "widgets/WidgetRoot.h"
#include "widgets/layout/WidgetGrid.h"
#include "widgets/text/WidgetLabel.h"

namespace {

constexpr int32_t kButtons = 500;
constexpr double kFrameSeconds = 0.02;

/// A screen full of buttons, each a sprite under a label.
class Buttons {
public:
    Buttons() {
        const Ref<SceneObject> root = Instantiate(BuiltIn::Load<SceneObject>("Theme/Root"));
        root->GetComponent<WidgetRoot>()->FitCameras();
        const Ref<WidgetGrid> grid = SceneObject::Create("Grid", root)->AddComponent<WidgetGrid>();
        grid->pivot = Pivot::Center;
        // With 500 buttons this gives 20 rows of 25, a grid of 1400 by 760 units.
        grid->maxPerLine = 25;
        grid->cellWidth = 56;
        grid->cellHeight = 38;
        const Ref<SceneObject> button = BuiltIn::Load<SceneObject>("Theme/Button");
        for (int32_t index = 0; index < kButtons; ++index) {
            // Each label has a text of its own, from 第0 to 第499.
            const std::string text = Format("第{0}", index);
            grid->AddChildFromTemplate(button, text)->GetComponentInChildren<WidgetLabel>()->SetText(text);
        }
        DrawFrame();
        // Without this check an empty screen would pass for a perfectly idle one.
        if (PanelDrawing::VerticesBuilt() == 0) throw StateError("Nothing was drawn");
    }

    void DrawFrame() {
        // The step comes first, so that the drawing shows the state this frame has reached.
        mEngine.Step(kFrameSeconds);
        Graphics::DrawFrame();
    }

private:
    TemporaryFolder mData;
    Engine mEngine{{.contentPath = BuildFolders::Content(),
                    .dataPath = mData.Path(),
                    .display = EngineOptions::Display::OffScreen,
                    .sound = AudioOutput::Mode::Silent,
                    .steppedClock = New<SteppedClock>()}};
};

const Figure kIdle("widgets.idle", 0, [] {
    Buttons buttons;
    // VerticesBuilt is a running total, so the frame's share is the difference.
    const int64_t before = PanelDrawing::VerticesBuilt();
    buttons.DrawFrame();
    return static_cast<double>(PanelDrawing::VerticesBuilt() - before);
});

const Figure kDraws("widgets.draws", 4, [] {
    Buttons buttons;
    buttons.DrawFrame();
    return static_cast<double>(Graphics::Statistics().drawCalls);
});

}  // namespace
