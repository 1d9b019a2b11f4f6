#include "engine/render/gpu/CameraPass.h"

#include <deque>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include "base/Immortal.h"
#include "base/Log.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/StampDigest.h"
#include "engine/render/StandIn.h"
#include "engine/render/gpu/Images.h"
#include "engine/render/gpu/Painter.h"
#include "engine/render/lighting/Light.h"
#include "engine/scene/Time.h"

namespace gpu {
namespace {

constexpr int32_t kLayerCount = 32;
constexpr int32_t kSmallestShadowMap = 256;
constexpr int32_t kLargestShadowMap = 4096;
/// The shadowed region, as shares of the shadow distance: how far ahead its centre is, and its half width.
constexpr float kShadowLead = 0.45f;
constexpr float kShadowRadius = 0.6f;
/// How far towards the light casters are looked for, in radii.
constexpr float kShadowDepth = 3;

/// A renderer that the camera or its light sees.
struct Seen {
    /// Worked out by the renderer in its place here: it is large, and a copy of what has just been written waits for
    /// the writes to be done.
    std::optional<Renderer::Geometry> geometry;
    int32_t layer = 0;
    bool receivesShadows = false;
    /// `Painter::Flips` of a skinned geometry: asked once, since a run compares each with the first.
    bool flips = false;

    bool CanShareDraw(const Seen& other) const {
        return Painter::CanShareDraw(*geometry, *other.geometry, flips == other.flips);
    }
};

/// One material of one renderer.
struct Item {
    bool isTransparent;
    int32_t sortingOrder;
    int32_t queue;
    float distance;  // negated when transparent, so that the farthest comes first
    int32_t rendererId;
    int32_t slot;
    uint32_t seen;
    uint32_t finish;

    bool operator<(const Item& other) const {
        return std::tie(isTransparent, sortingOrder, queue, distance, rendererId, slot) <
               std::tie(other.isTransparent, other.sortingOrder, other.queue, other.distance, other.rendererId,
                        other.slot);
    }
};

/// Kept from one camera to the next for the sake of its memory.
struct Workspace {
    std::vector<Seen> seen;
    std::vector<uint32_t> casters;
    std::vector<Item> items;
    /// The geometries of one draw.
    std::vector<const Renderer::Geometry*> run;
    /// Of each item, in the order in which they were added: looked up while the renderer was at hand, since by the
    /// time it is drawn, drawing the others has moved it out of the cache.
    std::vector<Finish> finishes;
    /// The opaque items of a camera that keeps its still scenery, parted into the still ones, those that change but
    /// may come round to a picture kept before, and the others.
    std::vector<Item> still;
    std::vector<Item> changing;
    std::vector<Item> others;
    /// The shape of each of the changing and the others that may tie in depth with a still item of the same shape,
    /// which must then be drawn after it as well; and the same of the others alone, for the changing.
    std::vector<uint64_t> otherShapes;
    std::vector<uint64_t> restShapes;
    /// Whether the sky is drawn with the still items.
    bool isSkyStill = false;
    /// Whether a still item has just stepped aside from the look that it stood still at; and whether one stands so.
    bool hasSteppedAside = false;
    bool standsAside = false;
    StampDigest itemDigest;
    StampDigest keepDigest;
    StampDigest changingDigest;
};

/// What a camera's pass recalls of the frame before, to keep its still scenery from one frame to the next.
struct Recall final : Mirror {
    /// What an item that can be kept was drawn from, by renderer and slot, and for how many frames before it had been;
    /// whether it counted as still; and what it was drawn from when it last stood still, with how many more times it
    /// may come back to that at once.
    struct Drawn {
        uint64_t key;
        uint64_t stamp;
        int32_t framesBefore = 0;
        bool isStill = false;
        std::optional<uint64_t> stoodAt;
        int32_t comebacksLeft = 0;
        auto operator<=>(const Drawn&) const = default;

        /// Whether it is still at once in this frame, having left the look that it stood still at.
        bool HasSteppedAside() const { return isStill && framesBefore == 0 && stamp != stoodAt; }
    };

    /// An item is still once it has been drawn from the same for this many frames, so that one that changes every few
    /// frames, as a surface with a running picture does, is drawn over the kept picture of the rest, which it would
    /// otherwise have drawn again each time.
    static constexpr int32_t kStillAfterFrames = 8;
    /// An item that has stood still counts as still at once in two cases: where it steps from that look straight to
    /// another as the light changes, as all do when a flash of light comes, so that a picture of the scenery lit so is
    /// kept beside the other; and where it comes straight back from the one look that it stepped to, whether that
    /// counted as still or not, as all do once the flash is over, so that the pictures kept of it serve again. It
    /// comes back so only this many times, and steps aside only while it may still come back, before it has stood
    /// still for `kStillAfterFrames` again, so that one that goes back and forth every few frames soon counts as
    /// changing.
    static constexpr int32_t kComebacksAtOnce = 3;

    /// Of each item, in rising order of the key; and the same of this frame, made meanwhile.
    std::vector<Drawn> drawn;
    std::vector<Drawn> drawing;
    /// The stamp of the still items.
    std::optional<uint64_t> stillFrom;
    /// In place of a renderer and slot, for what the sky was drawn from.
    static constexpr uint64_t kSkyKey = UINT64_MAX;

    /// Pictures of the still items, each of the camera's area: of how they stand still, and of the look that they
    /// stepped aside to from it, as a flash lights them all for a few frames and again. At 1920 by 1080 each holds
    /// 15.8 MiB.
    static constexpr size_t kStillPictures = 2;
    struct StillPicture {
        SceneryKeep keep;
        int64_t lastShown = 0;
    };
    std::array<StillPicture, kStillPictures> stillPictures;
    /// What the light that falls on the items was in the frame before.
    std::optional<uint64_t> lightFrom;

    /// Pictures of the still items with the changing ones drawn over them, kept where the changing ones come round
    /// again to what they were drawn from before, as a surface whose picture runs through a few frames over and over:
    /// such a loop of up to this many pictures is then laid in from what was kept of it.
    static constexpr size_t kMostLoopPictures = 12;
    /// What the pictures of the loops of all cameras may hold together: a whole loop of a picture of 1920 by 1080, so
    /// that a larger picture, or several cameras, keep only the loops that fit in it.
    static constexpr int64_t kMostLoopBytes = int64_t{192} << 20;
    /// A picture of a loop that is not shown for this many frames is let go of.
    static constexpr int64_t kLoopForgottenAfterFrames = 60;
    /// How many frames back a stamp of the changing items counts as come round again.
    static constexpr size_t kLoopHistory = 64;

    struct LoopPicture {
        explicit LoopPicture(int64_t size) : bytes(size) { LoopBytes() += bytes; }
        ~LoopPicture() { LoopBytes() -= bytes; }
        LoopPicture(const LoopPicture&) = delete;
        LoopPicture& operator=(const LoopPicture&) = delete;

        SceneryKeep keep;
        /// What its picture holds, counted in `LoopBytes` while it lives.
        const int64_t bytes;
        int64_t lastShown = 0;
    };
    /// What the pictures of the loops of all cameras hold.
    static int64_t& LoopBytes() {
        static int64_t bytes = 0;
        return bytes;
    }
    std::vector<std::unique_ptr<LoopPicture>> loop;
    /// The stamps of the changing items in the frames before, the latest last.
    std::deque<uint64_t> loopHistory;
    /// The stamps since the last of the same, kept for the sake of its memory.
    std::vector<uint64_t> loopBetween;
    int64_t frame = 0;

    /// Counts a frame, and lets go of the pictures of a loop not shown for long.
    void NextFrame() {
        ++frame;
        std::erase_if(loop, [&](const std::unique_ptr<LoopPicture>& picture) {
            return frame - picture->lastShown > kLoopForgottenAfterFrames;
        });
    }

    /// The kept picture of the still items drawn from `stamp`, if there is one.
    const SceneryKeep* StillPictureOf(uint64_t stamp) {
        const auto found = std::ranges::find(stillPictures, std::optional(stamp),
                                             [](const StillPicture& picture) { return picture.keep.drawnFrom; });
        if (found == stillPictures.end()) return nullptr;
        found->lastShown = frame;
        return &found->keep;
    }

    /// Where to keep a picture of the still items: in place of the one shown least lately.
    SceneryKeep& RoomForStillPicture() {
        StillPicture& room = *std::ranges::min_element(stillPictures, {}, &StillPicture::lastShown);
        room.lastShown = frame;
        return room.keep;
    }

    /// The kept picture of `stamp`, if there is one.
    const SceneryKeep* LoopPictureOf(uint64_t stamp) {
        const auto found =
            std::ranges::find(loop, std::optional(stamp),
                              [](const std::unique_ptr<LoopPicture>& picture) { return picture->keep.drawnFrom; });
        if (found == loop.end()) return nullptr;
        (*found)->lastShown = frame;
        return &(*found)->keep;
    }

    /// Where to keep the picture of `stamp` over `area`, when it has come round again and may be kept; none for a
    /// stamp not seen before, or one of a loop too long for its pictures to be kept, which would each be let go of
    /// before it is shown.
    SceneryKeep* RoomForLoopPicture(uint64_t stamp, bool mayKeep, PixelRect area) {
        const auto last = std::ranges::find(loopHistory.rbegin(), loopHistory.rend(), stamp);
        std::vector<uint64_t>& between = loopBetween;
        between.assign(loopHistory.rbegin(), last);
        std::ranges::sort(between);
        const bool isSeen = last != loopHistory.rend();
        loopHistory.push_back(stamp);
        if (loopHistory.size() > kLoopHistory) loopHistory.pop_front();
        if (!isSeen || !mayKeep) return nullptr;
        // The area is among what the stamps are of, so a picture of another size is never shown again.
        const int64_t bytes = int64_t{area.width} * area.height * SceneryKeep::kBytesPerPixel;
        std::erase_if(loop, [&](const std::unique_ptr<LoopPicture>& picture) { return picture->bytes != bytes; });
        const int64_t others = LoopBytes() - static_cast<int64_t>(loop.size()) * bytes;
        const size_t most =
            std::min(kMostLoopPictures, static_cast<size_t>(std::max<int64_t>(kMostLoopBytes - others, 0) / bytes));
        if (std::ranges::distance(between.begin(), std::ranges::unique(between).begin()) >=
            static_cast<std::ptrdiff_t>(most)) {
            return nullptr;
        }
        if (loop.size() < most) loop.push_back(std::make_unique<LoopPicture>(bytes));
        LoopPicture& room = **std::ranges::min_element(
            loop, {}, [](const std::unique_ptr<LoopPicture>& picture) { return picture->lastShown; });
        room.lastShown = frame;
        return &room.keep;
    }

    /// What the item drawn from `stamp` in this frame comes to, after what it was in the frame before, and whether it
    /// may step aside.
    Drawn DrawnFrom(uint64_t key, uint64_t stamp, bool mayStepAside) const {
        const auto found = std::ranges::lower_bound(drawn, key, {}, &Drawn::key);
        if (found == drawn.end() || found->key != key) return {key, stamp};
        Drawn now = *found;
        if (now.stamp == stamp) {
            now.framesBefore = std::min(now.framesBefore + 1, kStillAfterFrames);
        } else {
            const bool stepsAside = now.stamp == now.stoodAt;
            const bool comesBack = stamp == now.stoodAt;
            // One that goes on from another look to a third, as a loop or a running picture does, passes by the look
            // that it stood still at without coming back to it.
            if (!stepsAside && !comesBack) now.stoodAt.reset();
            now.isStill = ((stepsAside && mayStepAside) || comesBack) && now.comebacksLeft > 0;
            now.comebacksLeft -= now.isStill && comesBack;
            now.stamp = stamp;
            now.framesBefore = 0;
        }
        if (now.framesBefore == kStillAfterFrames) {
            now.isStill = true;
            now.stoodAt = stamp;
            now.comebacksLeft = kComebacksAtOnce;
        }
        return now;
    }
};

/// Whether a pass keeps the nearest fragment, and leaves nothing behind but its colour and the depth that it writes.
bool IsPlain(const ShaderSource::Pass& pass) {
    const PassState& state = pass.state;
    return state.blend == PassState::Blend::Off && state.depthTest == PassState::Test::LessEqual && state.colorWrite &&
           state.stencilTest == PassState::Test::Always && !state.stencilWrite;
}

/// Whether what a shader draws comes out the same in any order: the nearest fragment wins.
bool IsOrderFree(const Shader& shader) {
    return std::ranges::all_of(shader.Source().passes,
                               [](const ShaderSource::Pass& pass) { return IsPlain(pass) && pass.state.depthWrite; });
}

Lighting LightingOf(const Light* light) {
    if (!light) return {};
    return {-light->GetTransform()->Forward(), 0, Vector3(light->color.ToVector()) * light->intensity};
}

/// Those that can light this camera's picture, the most preferred first.
List<const Light*> RankLights(const Camera& camera) {
    const auto isOwn = [&](const Light* light) { return light->Owner()->IsWithin(camera.Owner()); };
    List<const Light*> lights;
    for (const Ref<Light>& light : Light::All())
        if (isOwn(light.Get()) || !light->Owner()->GetComponentInParent<Camera>()) lights.Add(light.Get());
    lights.Sort([&](const Light* left, const Light* right) {
        return std::pair(isOwn(left), left->intensity) > std::pair(isOwn(right), right->intensity);
    });
    return lights;
}

const PropertyBlock* UnlessEmpty(const PropertyBlock& block) { return block.IsEmpty() ? nullptr : &block; }

class CameraPass {
public:
    explicit CameraPass(const Camera& camera)
        : mCamera(camera), mWorldToCamera(camera.WorldToCamera()), mCameraToWorld(glm::inverse(mWorldToCamera)) {
        mWork.seen.clear();
        mWork.casters.clear();
        mWork.items.clear();
        mWork.finishes.clear();
        mWork.run.clear();
    }

    void Draw(GLuint framebuffer, PixelRect area) {
        ChooseLights();
        Collect();
        if (!mWork.casters.empty()) DrawShadows();

        const Ref<Material> sky = mCamera.clearMode == ClearMode::Sky ? RenderSettings::Current().sky : nullptr;
        const bool clearsColor = mCamera.clearMode == ClearMode::Sky || mCamera.clearMode == ClearMode::Color;
        const ViewUniforms view = View();
        Painter painter(framebuffer, area, view, glm::determinant(mWorldToCamera) < 0);
        const auto transparent = std::partition_point(mWork.items.begin(), mWork.items.end(),
                                                      [](const Item& item) { return !item.isTransparent; });
        // A picture that shows through the clear cannot be kept, nor one of several samples a pixel.
        const std::optional<Finish> skyFinish = sky ? std::optional(Finish::Of(sky)) : std::nullopt;
        bool isSkyDrawn = false;
        if (!mCamera.orthographic && clearsColor && SceneryKeep::CanKeep(framebuffer)) {
            isSkyDrawn = DrawSolidKeeping(painter, mCamera.Kept().Get<Recall>(), transparent, skyFinish, view,
                                          framebuffer, area);
        } else {
            mCamera.Kept().Drop();
            if (mCamera.clearMode != ClearMode::Nothing) {
                painter.Clear(clearsColor ? std::optional(mCamera.backgroundColor) : std::nullopt);
            }
            DrawItems(painter, mWork.items.begin(), transparent);
        }
        if (skyFinish && !isSkyDrawn) painter.Cover(*skyFinish, LightingOf(mSun));
        DrawItems(painter, transparent, mWork.items.end());
    }

private:
    void ChooseLights() {
        const List<const Light*> lights = RankLights(mCamera);
        if (lights.IsEmpty()) return;
        mSun = lights.First();
        for (int32_t layer = 0; layer < kLayerCount; ++layer) {
            const auto light = lights.Find([&](const Light* each) { return (each->cullingMask >> layer & 1) != 0; });
            if (!light || !mCamera.SeesLayer(layer)) continue;
            mLighting[layer] = LightingOf(*light);
            if (*light == mSun) mLighting[layer].shadowStrength = Clamp01(mSun->shadowStrength);
        }
        const bool areShadowsOn = mSun->keepsShadows || RenderQuality::Current().shadows;
        if (areShadowsOn && mSun->shadowStrength > 0 && !mCamera.orthographic &&
            RenderQuality::Current().shadowDistance > 0) {
            AimShadows();
        }
    }

    static GLsizei ShadowMapSize() {
        return Clamp(RenderQuality::Current().shadowMapSize, kSmallestShadowMap, kLargestShadowMap);
    }

    void AimShadows() {
        const float distance = RenderQuality::Current().shadowDistance;
        const float radius = distance * kShadowRadius;
        const Matrix4 toLight = glm::mat4_cast(glm::conjugate(mSun->GetTransform()->Rotation()));
        Vector3 center = TransformPoint(toLight * mCameraToWorld, kForward * (distance * kShadowLead));
        // Moving by whole texels keeps the edges of shadows from crawling.
        const float texel = 2 * radius / static_cast<float>(ShadowMapSize());
        center = glm::round(center / texel) * texel;
        mWorldToLightClip = glm::orthoLH_NO(center.x - radius, center.x + radius, center.y - radius, center.y + radius,
                                            center.z - radius * kShadowDepth, center.z + radius * kShadowDepth) *
                            toLight;
    }

    void Collect() {
        const Frustum view = mCamera.View();
        const Frustum lit(mWorldToLightClip.value_or(Matrix4(1)));
        const Renderer* renderer = nullptr;
        bool isInView = false;
        bool isShown = false;
        bool casts = false;
        const std::function<bool(const Bounds&)> isDrawn = [&](const Bounds& bounds) {
            isInView = view.Touches(bounds);
            isShown = isInView && renderer->shadowMode != ShadowMode::ShadowsOnly;
            casts = mWorldToLightClip && renderer->shadowMode != ShadowMode::Off && lit.Touches(bounds);
            return isShown || casts;
        };
        for (Renderer* each : Renderer::Active()) {
            renderer = each;
            const int32_t layer = renderer->Owner()->Layer();
            if (!mCamera.SeesLayer(layer)) continue;
            Seen& seen = mWork.seen.emplace_back();
            const Bounds bounds = each->WorldBoundsAndGeometry(mCamera, isDrawn, seen.geometry);
            Device::Instance().statistics.culled += !isInView;
            if (!seen.geometry || !seen.geometry->mesh || seen.geometry->mesh->SubMeshCount() == 0) {
                mWork.seen.pop_back();
                continue;
            }

            Renderer::Geometry& geometry = *seen.geometry;
            if (std::ssize(geometry.bones) > Device::Instance().maxBones) {
                geometry = {StandInFor(*geometry.mesh), geometry.toWorld};
            } else {
                seen.flips = !geometry.bones.empty() && Painter::Flips(geometry);
            }
            seen.layer = layer;
            seen.receivesShadows = renderer->receivesShadows;
            if (casts) mWork.casters.push_back(static_cast<uint32_t>(mWork.seen.size() - 1));
            if (isShown) AddItems(*renderer, TransformPoint(mWorldToCamera, bounds.center).z);
        }
        std::sort(mWork.items.begin(), mWork.items.end());
    }

    static const Mesh* StandInFor(const Mesh& tooManyBones) {
        return StandIn::ForMesh(Format("{0} with at most {1} bones", tooManyBones.Name(), Device::Instance().maxBones))
            .Get();
    }

    void AddItems(const Renderer& renderer, float distance) {
        if (std::isnan(distance)) distance = 0;
        int32_t slot = 0;
        const Renderer::Geometry& geometry = *mWork.seen.back().geometry;
        for (const Ref<Material>& material : renderer.DrawnMaterials()) {
            const int32_t queue = material ? material->Queue() : DrawQueue::kOpaque;
            const bool isTransparent = queue > DrawQueue::kLastOpaque;
            mWork.items.push_back({isTransparent, renderer.sortingOrder, queue, isTransparent ? -distance : distance,
                                   renderer.InstanceId(), slot, static_cast<uint32_t>(mWork.seen.size() - 1),
                                   static_cast<uint32_t>(mWork.finishes.size())});
            // Made in its place: a copy of one that has just been written would wait for the writes.
            Finish& finish = mWork.finishes.emplace_back();
            finish = Finish::Of(material);
            finish.values[0] = UnlessEmpty(renderer.GetPropertyBlock(slot++));
            finish.values[1] = UnlessEmpty(renderer.GetPropertyBlock());
            finish.values[2] = geometry.values;
            finish.mainTexture = geometry.texture;
        }
    }

    /// What the light's depths are drawn from. On the low tier only still scenery casts, so that while the light and
    /// the region stand still, the map holds already what would be drawn into it again.
    uint64_t ShadowStamp() const {
        StampDigest digest;
        digest.Add(*mWorldToLightClip);
        for (const uint32_t caster : mWork.casters) digest.AddShape(*mWork.seen[caster].geometry);
        return digest.Value();
    }

    void DrawShadows() {
        MirrorSlot& slot = mCamera.KeptShadows();
        if (slot.Get<ShadowMap>(ShadowMapSize()).Size() != ShadowMapSize()) slot.Drop();
        ShadowMap& map = slot.Get<ShadowMap>(ShadowMapSize());
        const uint64_t stamp = ShadowStamp();
        if (map.drawnFrom != stamp) {
            DrawCasters(map);
            map.drawnFrom = stamp;
        }
        map.Bind();
    }

    void DrawCasters(const ShadowMap& map) {
        const Finish finish{Shader::Find("Hidden/ShadowCaster").Get()};
        Painter painter(map.Framebuffer(), {0, 0, map.Size(), map.Size()}, {.worldToClip = *mWorldToLightClip});
        painter.Clear(std::nullopt);
        // Depths alone come out the same in any order.
        for (auto caster = mWork.casters.begin(); caster != mWork.casters.end();) {
            const Seen& first = mWork.seen[*caster];
            mWork.run.assign(1, &*first.geometry);
            for (++caster; caster != mWork.casters.end() && mWork.run.size() < Painter::kMostInstances &&
                           first.CanShareDraw(mWork.seen[*caster]);
                 ++caster) {
                mWork.run.push_back(&*mWork.seen[*caster].geometry);
            }
            for (int32_t part = 0; part < first.geometry->mesh->SubMeshCount(); ++part) {
                painter.Draw(mWork.run, part, finish);
            }
        }
    }

    /// Clears and draws the solid items, the still ones from what the camera keeps of them where it can, and gives
    /// whether it drew the sky among them.
    bool DrawSolidKeeping(Painter& painter, Recall& recall, std::vector<Item>::const_iterator end,
                          const std::optional<Finish>& sky, const ViewUniforms& view, GLuint framebuffer,
                          PixelRect area) {
        recall.NextFrame();
        const std::optional<uint64_t> stillFrom = PartStill(recall, end, sky, view, framebuffer, area);
        const bool wasStill = std::exchange(recall.stillFrom, stillFrom) == stillFrom;
        if (!stillFrom) {
            painter.Clear(mCamera.backgroundColor);
            DrawItems(painter, mWork.items.cbegin(), end);
            return false;
        }
        const std::optional<uint64_t> changingFrom = ChangingStamp(*stillFrom);
        const SceneryKeep* const looped = changingFrom ? recall.LoopPictureOf(*changingFrom) : nullptr;
        // Looked up while a loop's picture serves in its place too, so that it counts as shown.
        const SceneryKeep* const kept = recall.StillPictureOf(*stillFrom);
        if (looped) {
            painter.Clear(*looped);
        } else {
            if (kept) {
                painter.Clear(*kept);
            } else {
                painter.Clear(mCamera.backgroundColor);
                DrawItems(painter, mWork.still.cbegin(), mWork.still.cend());
                if (mWork.isSkyStill) painter.Cover(*sky, LightingOf(mSun));
                // Only once they have stood still for a frame, so that a camera that moves pays for no copies; or where
                // one has just stepped aside, whose new look lasts or comes back, as a flash's does.
                SceneryKeep* const room = wasStill || mWork.hasSteppedAside ? &recall.RoomForStillPicture() : nullptr;
                if (room && painter.CopyTo(*room)) room->drawnFrom = stillFrom;
            }
            DrawItems(painter, mWork.changing.cbegin(), mWork.changing.cend());
            if (changingFrom) {
                // Not over scenery that stands aside, as a flash lights it for a few frames: a loop's pictures of that
                // would be let go of before the loop comes round again, and put out those of the scenery as it stands.
                SceneryKeep* room = recall.RoomForLoopPicture(*changingFrom, wasStill && !mWork.standsAside, area);
                if (room && painter.CopyTo(*room)) room->drawnFrom = changingFrom;
            }
        }
        DrawItems(painter, mWork.others.cbegin(), mWork.others.cend());
        return mWork.isSkyStill;
    }

    /// What the still items and the changing ones are drawn from; none where none changes.
    std::optional<uint64_t> ChangingStamp(uint64_t stillFrom) {
        if (mWork.changing.empty()) return std::nullopt;
        mWork.changingDigest.Add(stillFrom);
        return mWork.changingDigest.Value();
    }

    /// Parts the opaque items that are still from the others, both in their order, and gives the stamp of all that the
    /// still ones are drawn from; none when none is. An item is still when it is drawn from what it was drawn from in
    /// the frames before. Only those that come out the same in any order, and come after no other kind, may be drawn
    /// before the rest: the nearest fragment wins. So may the sky, which lies behind all else, when it is still and
    /// the others all come out the same in any order too.
    std::optional<uint64_t> PartStill(Recall& recall, std::vector<Item>::const_iterator end,
                                      const std::optional<Finish>& sky, const ViewUniforms& view, GLuint framebuffer,
                                      PixelRect area) {
        StampDigest& digest = mWork.keepDigest;
        AddViewOfStill(digest, view, framebuffer, area);
        mWork.still.clear();
        mWork.changing.clear();
        mWork.others.clear();
        mWork.otherShapes.clear();
        mWork.restShapes.clear();
        mWork.changingDigest.Reset();
        recall.drawing.clear();
        mWork.hasSteppedAside = mWork.standsAside = false;
        const bool mayStepAside = IsLightChanged(recall);
        const auto isStill = [&](uint64_t key, std::optional<uint64_t> stamp, bool mayGoFirst = true) {
            if (!stamp) return false;
            const Recall::Drawn& now = recall.drawing.emplace_back(recall.DrawnFrom(key, *stamp, mayStepAside));
            if (!mayGoFirst || !now.isStill) return false;
            mWork.hasSteppedAside = mWork.hasSteppedAside || now.HasSteppedAside();
            mWork.standsAside = mWork.standsAside || now.stamp != now.stoodAt;
            digest.Add(*stamp);
            return true;
        };
        // Drawn after the still ones but before the rest, so it must not tie with one of the rest drawn before it.
        const auto isChanging = [&](const Item& item) {
            if (recall.drawing.empty() || recall.drawing.back().key != KeyOf(item) ||
                TiesWith(item, mWork.restShapes)) {
                return false;
            }
            mWork.changingDigest.Add(recall.drawing.back().stamp);
            return true;
        };
        bool isOrderFree = true;
        for (auto item = mWork.items.cbegin(); item != end; ++item) {
            isOrderFree = isOrderFree && IsOrderFree(*mWork.finishes[item->finish].shader);
            if (!isOrderFree) {
                mWork.others.push_back(*item);
                continue;
            }
            if (isStill(KeyOf(*item), StillStamp(*item), !TiesWith(*item, mWork.otherShapes))) {
                mWork.still.push_back(*item);
                continue;
            }
            const bool changes = isChanging(*item);
            (changes ? mWork.changing : mWork.others).push_back(*item);
            if (const std::optional<uint64_t> shape = ShapeOf(*item)) {
                mWork.otherShapes.push_back(*shape);
                if (!changes) mWork.restShapes.push_back(*shape);
            }
        }
        mWork.isSkyStill = sky && isOrderFree && isStill(Recall::kSkyKey, SkyStamp(*sky));
        std::ranges::sort(recall.drawing);
        std::swap(recall.drawn, recall.drawing);
        if (mWork.still.empty() && !mWork.isSkyStill) return std::nullopt;
        return digest.Value();
    }

    /// Whether the light that falls on the items is other than in the frame before.
    bool IsLightChanged(Recall& recall) {
        StampDigest& digest = mWork.itemDigest;
        digest.Reset();
        digest.Add(mLighting);
        digest.Add(LightingOf(mSun));
        digest.Add(mWork.casters.empty());
        const uint64_t light = digest.Value();
        return std::exchange(recall.lightFrom, light) != light;
    }

    /// Starts `digest` afresh with what still items are drawn from besides themselves.
    void AddViewOfStill(StampDigest& digest, const ViewUniforms& view, GLuint framebuffer, PixelRect area) {
        digest.Reset();
        digest.AddPlace(mWorldToCamera);
        digest.AddPlace(mCamera.Projection());
        digest.Add(area);
        // The window's picture is kept upside down.
        digest.Add(framebuffer == kWindowFramebuffer);
        digest.Add(mCamera.backgroundColor);
        digest.Add(view.fogColor);
        digest.Add(view.fogRange);
        digest.Add(view.ambientSky);
        digest.Add(view.ambientGround);
        digest.Add(RenderQuality::Current().softShadows);
        if (mWork.casters.empty()) return;
        const ShadowMap& map = mCamera.KeptShadows().Get<ShadowMap>(ShadowMapSize());
        digest.Add(map.Size());
        digest.Add(map.drawnFrom.value_or(0));
    }

    /// Whether one of `shapes`, of items so far, draws the same triangles in the same place as the item: the later of
    /// the two wins every tie in depth, so the item must come after it as well.
    bool TiesWith(const Item& item, const std::vector<uint64_t>& shapes) {
        if (shapes.empty()) return false;
        const std::optional<uint64_t> shape = ShapeOf(item);
        return shape && std::ranges::find(shapes, *shape) != shapes.end();
    }

    static uint64_t KeyOf(const Item& item) {
        return static_cast<uint64_t>(static_cast<uint32_t>(item.rendererId)) << 32 | static_cast<uint32_t>(item.slot);
    }

    /// Which triangles a plain item draws where; none for a posed one, which ties with no still item.
    std::optional<uint64_t> ShapeOf(const Item& item) {
        const Renderer::Geometry& geometry = *mWork.seen[item.seen].geometry;
        if (!geometry.bones.empty()) return std::nullopt;
        StampDigest& digest = mWork.itemDigest;
        digest.Reset();
        digest.AddShape(geometry);
        digest.Add(SubMeshOf(item));
        return digest.Value();
    }

    /// What a plain item is drawn from but the camera; none when it changes by itself or reads a picture that is
    /// drawn again.
    std::optional<uint64_t> StillStamp(const Item& item) {
        const Seen& seen = mWork.seen[item.seen];
        const Finish& finish = mWork.finishes[item.finish];
        if (!seen.geometry->bones.empty()) return std::nullopt;
        StampDigest& digest = mWork.itemDigest;
        digest.Reset();
        digest.Add(item.rendererId);
        digest.Add(item.slot);
        digest.AddShape(*seen.geometry);
        digest.Add(SubMeshOf(item));
        digest.Add(LightOn(item));
        if (!Painter::AddInputs(digest, finish)) return std::nullopt;
        return digest.Value();
    }

    /// What the sky is drawn from but the camera; none when it changes by itself or may not be drawn before the rest.
    std::optional<uint64_t> SkyStamp(const Finish& sky) {
        if (!std::ranges::all_of(sky.shader->Source().passes, IsPlain)) return std::nullopt;
        StampDigest& digest = mWork.itemDigest;
        digest.Reset();
        digest.Add(LightingOf(mSun));
        if (!Painter::AddInputs(digest, sky)) return std::nullopt;
        return digest.Value();
    }

    ViewUniforms View() const {
        const RenderSettings& settings = RenderSettings::Current();
        const Matrix4 worldToClip = mCamera.Projection() * mWorldToCamera;
        const Matrix4 clipToTexture = glm::scale(glm::translate(Matrix4(1), Vector3(0.5f)), Vector3(0.5f));
        constexpr float kThinnestFog = 1e-3f;
        return {
            .worldToClip = worldToClip,
            .clipToWorld = glm::inverse(worldToClip),
            .worldToShadow = clipToTexture * mWorldToLightClip.value_or(Matrix4(1)),
            .eye = {Vector3(mCameraToWorld[3]), Time::Now()},
            // Orthographic cameras show the interface, where effects must not take on the world's weather.
            .fogColor = settings.fogColor.WithAlpha(settings.fog && !mCamera.orthographic ? 1 : 0).ToVector(),
            .fogRange = {settings.fogStart, 1 / std::max(settings.fogEnd - settings.fogStart, kThinnestFog), 0, 0},
            .ambientSky = settings.ambientSky.ToVector(),
            .ambientGround = settings.ambientGround.ToVector(),
        };
    }

    size_t SubMeshOf(const Item& item) const {
        return std::min(item.slot, mWork.seen[item.seen].geometry->mesh->SubMeshCount() - 1);
    }

    Lighting LightOn(const Item& item) const {
        const Seen& seen = mWork.seen[item.seen];
        Lighting lighting = mLighting[seen.layer];
        if (!seen.receivesShadows || mWork.casters.empty()) lighting.shadowStrength = 0;
        return lighting;
    }

    /// Draws them in their order, each run of those that differ in nothing but their pose as one draw.
    void DrawItems(Painter& painter, std::vector<Item>::const_iterator item, std::vector<Item>::const_iterator end) {
        while (item != end) {
            const Seen& first = mWork.seen[item->seen];
            const Finish& finish = mWork.finishes[item->finish];
            const size_t subMesh = SubMeshOf(*item);
            const Lighting lighting = LightOn(*item);
            mWork.run.assign(1, &*first.geometry);
            // The passes of one figure are drawn before the next figure.
            const bool canShare = finish.shader->PassCount() == 1;
            for (++item; canShare && item != end && mWork.run.size() < Painter::kMostInstances; ++item) {
                const Seen& next = mWork.seen[item->seen];
                if (!first.CanShareDraw(next) || SubMeshOf(*item) != subMesh ||
                    mWork.finishes[item->finish] != finish || LightOn(*item) != lighting) {
                    break;
                }
                mWork.run.push_back(&*next.geometry);
            }
            painter.Draw(mWork.run, subMesh, finish, lighting);
        }
    }

    const Camera& mCamera;
    const Matrix4 mWorldToCamera;
    const Matrix4 mCameraToWorld;
    Workspace& mWork = Immortal<Workspace>();
    const Light* mSun = nullptr;
    std::array<Lighting, kLayerCount> mLighting;
    std::optional<Matrix4> mWorldToLightClip;
};

}  // namespace

void DrawView(const Camera& camera, GLuint framebuffer, PixelRect area) { CameraPass(camera).Draw(framebuffer, area); }

}  // namespace gpu
