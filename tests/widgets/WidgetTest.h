#pragma once

#include "engine/platform/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Template.h"
#include "support/engine/Near.h"
#include "support/engine/ScreenTest.h"
#include "widgets/WidgetRoot.h"
#include "widgets/WidgetSystem.h"

/// The sample theme's root on a screen of the design size, with no graphics context.
class WidgetTest : public ScreenTest, private AssetResolver {
protected:
    WidgetTest() { options.display = EngineOptions::Display::None; }

    void SetUp() override {
        ScreenTest::SetUp();
        Screen::SetResolution(1520, 800);
        RunFrames();
        root = CreateRoot();
    }

    /// Puts the template under the root, and runs a frame.
    Ref<SceneObject> Make(std::string_view json) {
        const Ref<SceneObject> object = Instantiate(LoadTemplate(json, "Made", *this), root->GetTransform());
        RunFrames();
        return object;
    }

    Vector2 PlaceOf(std::string_view what) { return Get(what)->GetTransform()->LocalPosition(); }
    /// The screen pixel at that many units from the middle.
    Vector2 At(float x, float y) {
        return Vector2(WidgetRoot::kDesignWidth, WidgetRoot::kDesignHeight) / 2.0f + Vector2(x, y);
    }

    /// The batches as they would be drawn now, in their order.
    std::vector<const MeshData*> DrawnMeshes() {
        WidgetSystem::PrepareDrawing();
        std::vector<Renderer*> renderers(Renderer::Active().begin(), Renderer::Active().end());
        std::ranges::sort(renderers, {}, [](Renderer* each) {
            return std::pair(each->sortingOrder, each->SharedMaterial()->Queue());
        });
        std::vector<const MeshData*> meshes;
        for (Renderer* renderer : renderers) {
            if (const Mesh* mesh = renderer->GeometryFor(*Camera::All().First()).mesh) meshes.push_back(&mesh->Data());
        }
        return meshes;
    }

    Ref<WidgetRoot> root;

private:
    Ref<EngineObject> Resolve(std::string_view reference, std::string_view className) override {
        return Bundle::Resolve(reference, className);
    }
};
