#include "engine/scene/SceneObject.h"
#include "support/engine/SceneTest.h"

/// Takes a transform's count to where a long-lived one comes after some 2^28 placements worked out: an actor's
/// transform is lent to one entity after another, and its count goes on across them.
class TransformCount : public SceneTest {
protected:
    static constexpr uint32_t kLast = Transform::kCount;

    /// The count is `count` until the placement is next worked out. It is odd, as every count is.
    static void Set(Transform& transform, uint32_t count) {
        transform.mVersion =
            (transform.mVersion & (Transform::kGone | Transform::kWatched)) | Transform::kStale | count;
    }
};

namespace {

using Placement = SceneTest;

/// The world placement as the full product of the local placements from the root down.
Matrix4 ProductOfLocals(const Transform& transform) {
    const Matrix4 local = ComposeMatrix(transform.LocalPosition(), transform.LocalRotation(), transform.LocalScale());
    const Ref<Transform> parent = transform.Parent();
    return parent ? ProductOfLocals(*parent) * local : local;
}

TEST_F(Placement, IsTheProductOfTheLocalPlacementsThroughEveryChangeOfParentAndOfChildren) {
    const auto create = [](std::string name, Vector3 position, Vector3 angles, Vector3 scale) {
        const Ref<SceneObject> object = SceneObject::Create(std::move(name));
        object->GetTransform()->SetLocal(position, FromEuler(angles), scale);
        return object;
    };
    const Ref<SceneObject> root = create("root", {10, -2, 3.5f}, {0, 90, 0}, {2, 2, 2});
    const Ref<SceneObject> middle = create("middle", {-0.3f, 1.7f, 0}, {31, -47, 13}, {1.1f, 0.4f, 2.3f});
    const Ref<SceneObject> leaf = create("leaf", {0.25f, 0, -6}, {-12, 5, 170}, {0.9f, 0.9f, -1});
    const Ref<SceneObject> sibling = create("sibling", {3, 0, 1}, {0, 0, 20}, {1, 1, 1});
    const Ref<SceneObject> other = create("other", {-4, 2, 1}, {45, 0, 0}, {1, 3, 1});
    const auto turn = [](const Ref<SceneObject>& object, Vector3 angles) {
        object->GetTransform()->SetLocalEulerAngles(angles);
    };

    const std::pair<std::string_view, std::function<void()>> kChanges[] = {
        {"nested",
         [&] {
             middle->SetParent(root, Keep::Local);
             sibling->SetParent(middle, Keep::Local);
             leaf->SetParent(middle, Keep::Local);
         }},
        {"the root turned",
         [&] {
             turn(root, {0, -30, 80});
         }},
        {"the leaf put before its sibling, and the root turned",
         [&] {
             leaf->SetSiblingIndex(0);
             turn(root, {10, 20, 30});
         }},
        {"the middle moved to another parent", [&] { middle->SetParent(other); }},
        {"the leaf left its parent", [&] { leaf->SetParent(nullptr); }},
        {"the leaf came back, keeping its local placement", [&] { leaf->SetParent(middle, Keep::Local); }},
        {"the middle's parent moved",
         [&] {
             other->GetTransform()->SetPosition({7, 7, -7});
         }},
        {"the sibling destroyed, and the middle turned",
         [&] {
             DestroyNow(sibling);
             turn(middle, {-5, 60, 0});
         }},
        {"the leaf moved under the root with its world placement", [&] { leaf->SetParent(root); }},
        {"the root turned once more",
         [&] {
             turn(root, {90, 0, 0});
         }},
        // An object whose children were all marked stale is not walked again until one of them is worked out.
        {"the root moved, the leaf read, and the root moved again",
         [&] {
             root->GetTransform()->SetPosition({1, 2, 3});
             static_cast<void>(leaf->GetTransform()->LocalToWorld());
             root->GetTransform()->SetPosition({4, 5, 6});
         }},
        {"the root moved and turned with nothing read between, and the middle brought under it",
         [&] {
             root->GetTransform()->SetPosition({-1, 0, 2});
             turn(root, {0, 45, 0});
             middle->SetParent(root, Keep::Local);
         }},
    };
    for (const auto& [change, make] : kChanges) {
        make();
        for (const Ref<SceneObject>& object : {root, middle, leaf, sibling, other}) {
            if (!object) continue;
            const Transform& transform = *object->GetTransform();
            EXPECT_EQ(transform.Parent(), object->Parent() ? object->Parent()->GetTransform() : nullptr)
                << change << ": " << object->Name();
            EXPECT_EQ(transform.LocalToWorld(), ProductOfLocals(transform)) << change << ": " << object->Name();
        }
    }
}

TEST_F(TransformCount, TheVersionIsNeverZeroAndChangesWithEveryMoveWhereTheCountWraps) {
    const Ref<SceneObject> object = SceneObject::Create("lent");
    Transform& transform = *object->GetTransform();
    Set(transform, kLast - 2);
    uint32_t last = transform.Version();
    for (int move = 1; move <= 4; ++move) {
        transform.SetLocalPosition({static_cast<float>(move), 0, 0});
        const uint32_t version = transform.Version();
        // A cache of what a new entity shows starts from 0.
        EXPECT_NE(version, 0u) << "move " << move;
        EXPECT_NE(version, last) << "move " << move;
        EXPECT_EQ(transform.Position(), Vector3(static_cast<float>(move), 0, 0)) << "move " << move;
        last = version;
    }
}

}  // namespace
