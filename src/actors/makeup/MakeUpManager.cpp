/*
 * Builds face textures from lists of resource ids, over several ticks. `MakeStatic` and
 * `MakeDynamic` hand out a texture at once and queue a batch with one asset holder for each layer;
 * `LogicUpdate` then moves the head of each queue by one step per tick. A batch waits until its
 * textures have settled, passes its layers to `UIFaceInfo`, and is finished in a later tick, with
 * a snapshot if it is static. Batches run strictly one after another, as they share the rigs. The
 * catalogue tables are read separately, into lookups by id, type and kind.
 */
#include "actors/makeup/MakeUpManager.h"

#include "actors/ActorDefine.h"
#include "actors/makeup/windows/UIFaceInfo.h"
#include "assets/AssetLoadTool.h"
#include "assets/ResourceManager.h"
#include "data/TabFileEx.h"
#include "engine/render/RenderTexture.h"
#include "items/tables/ItemSetting.h"

namespace {

constexpr uint64_t kHashFactor = 1572869;
constexpr int32_t kResIdFactor = 19349663;
constexpr int32_t kLayerFactor = 73856093;
constexpr int32_t kAnySex = -1;
/// Make-up textures lie in the folder of this part.
constexpr ePlayerActorEquipPart kMakeUpPart = ePlayerActorEquipPart::Pants;

/// Empty when the id names nothing.
Ref<AssetHolder> LoadLayer(uint16_t resId) {
    const std::string name = ItemSetting::ResId2Name(resId, kAnySex, kMakeUpPart);
    if (name.empty()) return nullptr;
    // No callback is given; `Settle` looks at the holder's `Asset` tick by tick instead.
    return AssetLoadTool::Instance().LoadAsset(ActorDefine::GetPlayerEquipmentBundleName(kMakeUpPart, name), name, {});
}

/// Whether there is nothing more to wait for. It empties a holder whose texture will never come.
bool Settle(Ref<AssetHolder>& holder) {
    // Otherwise a texture that failed to load would keep its request at the head of the queue for
    // good, and hold up those behind it.
    if (holder && !holder->Asset && ResourceManager::Instance().HasFailed(holder->AssetBundleName, holder->AssetName))
        AssetHolder::Release(holder);
    return !holder || holder->Asset;
}

}  // namespace

// Multiplying first makes the order count: 1 and then 2 gives 1572869 ^ 2 = 1572871, while 2 and
// then 1 gives 3145738 ^ 1 = 3145739.
void Hasher::AddHash(int32_t value) { hash = (hash * kHashFactor) ^ static_cast<uint64_t>(int64_t{value}); }

void MakeUpManager::OnConfigLoad(std::string_view config, ByteView bytes) {
    if (config == "makeup") LoadCatalogue(bytes);
    if (config == "makeupkind") LoadKinds(bytes);
}

void MakeUpManager::LoadCatalogue(ByteView bytes) {
    static constexpr TabField<MakeUpData, int32_t> kNumbers[] = {
        {"Id", &MakeUpData::id}, {"Type", &MakeUpData::type}, {"Sex", &MakeUpData::sex}};
    static constexpr TabField<MakeUpData, std::string> kTexts[] = {
        {"Name", &MakeUpData::name}, {"Res", &MakeUpData::resName}, {"Icon", &MakeUpData::icon}};
    const TabFileEx table(bytes);
    const auto numbers = FindColumns(table, kNumbers);
    const auto texts = FindColumns(table, kTexts);
    for (const TabRow& row : table.Rows()) {
        const Ref<MakeUpData> data = New<MakeUpData>();
        ReadColumns(row, *data, numbers);
        ReadColumns(row, *data, texts);
        mDicMakeUpDatas.Add(data->id, data);
        // The ids keep the order of the table, and `GetDataList` returns its records in that
        // order.
        mType2IdList.GetOrAdd(data->type).GetOrAdd(data->sex).Add(data->id);
    }
}

void MakeUpManager::LoadKinds(ByteView bytes) {
    const TabFileEx table(bytes);
    const TabColumn kind = table.Column("Kind"), type = table.Column("Type");
    for (const TabRow& row : table.Rows(3)) mKind2TypeList.GetOrAdd(row.Int(kind)).Add(row.Int(type));
}

std::optional<List<int32_t>> MakeUpManager::GetTypeList(int32_t kind) const { return mKind2TypeList.TryGet(kind); }

std::optional<List<Ref<MakeUpData>>> MakeUpManager::GetDataList(int32_t type, int32_t sex) const {
    const auto* bySex = mType2IdList.Find(type);
    const List<int32_t>* ids = bySex ? bySex->Find(sex) : nullptr;
    if (!ids) return std::nullopt;
    List<Ref<MakeUpData>> records;
    for (const int32_t id : *ids) records.Add(GetData(id));
    return records;
}

uint64_t MakeUpManager::KeyOf(const ResIds& resIdList) {
    Hasher hasher;
    for (int32_t layer = 0; layer < resIdList.Count(); ++layer)
        hasher.AddHash((resIdList[layer] * kResIdFactor) ^ (layer * kLayerFactor));
    return hasher.hash;
}

Ref<Texture> MakeUpManager::Make(MakeUpType type, const ResIds& resIdList, const Colors& colorList) {
    switch (type) {
        case MakeUpType::emStatic: return MakeStatic(resIdList, colorList);
        case MakeUpType::emDynamic: return MakeDynamic(resIdList, colorList);
        default: return nullptr;
    }
}

Ref<Texture> MakeUpManager::MakeStatic(const ResIds& resIdList, const Colors& colorList) {
    const uint64_t key = KeyOf(resIdList);
    CachedFace face;
    // The key leaves the colours out, and two lists can share one, so the whole face is compared.
    // The same ids in other colours replace the entry, while the texture given out before keeps
    // its picture.
    if (mMakeUpCache.TryGet(key, face) && face.resIds == resIdList && face.colors == colorList) return face.tex;

    face = {resIdList, colorList, UIFaceInfo::Instance()->NewTex()};
    // Stored before it is painted, so that a second call in the meantime gets this texture and
    // queues nothing.
    mMakeUpCache.Set(key, face);
    QueueBatch(MakeUpType::emStatic, resIdList, colorList, face.tex);
    return face.tex;
}

Ref<Texture> MakeUpManager::MakeDynamic(const ResIds& resIdList, const Colors& colorList) {
    const Ref<Texture> live = UIFaceInfo::Instance()->GetTex();
    QueueBatch(MakeUpType::emDynamic, resIdList, colorList, nullptr);
    return live;
}

void MakeUpManager::QueueBatch(MakeUpType type, const ResIds& resIdList, const Colors& colorList,
                               const Ref<Texture>& tex) {
    BatchMakeUpRquest request{type, {}, colorList, tex};
    // An id that names nothing still adds an empty holder, which keeps the later layers at their
    // own index.
    for (const uint16_t resId : resIdList) request.parts.Add(LoadLayer(resId));
    mBatchMakeUpRequest.Enqueue(std::move(request));
}

void MakeUpManager::MakeDynamicPart(int32_t part, uint16_t resId) {
    if (const Ref<AssetHolder> holder = LoadLayer(resId)) mSingleMakeUpRequest.Enqueue({part, holder});
}

uint16_t MakeUpManager::MakeDynamicPartEx(int32_t part, int32_t id) {
    const Ref<MakeUpData> data = GetData(id);
    if (!data || data->resName.empty()) return 0;
    const auto resId = static_cast<uint16_t>(ItemSetting::ResName2Id(data->resName));
    MakeDynamicPart(part, resId);
    return resId;
}

// Acts at once, while textures wait in their queue; one that arrives later resets the tint.
void MakeUpManager::MakeDynamicColor(int32_t part, Color color) {
    UIFaceInfo::Instance()->SetColor(MakeUpType::emDynamic, part, color);
}

void MakeUpManager::LogicUpdate() {
    if (!UIFaceInfo::Instance()) return;
    ProcessBatchMakeUp();
    ProcessSingleMakeUp();
}

void MakeUpManager::ProcessBatchMakeUp() {
    if (mBatchMakeUpRequest.IsEmpty()) return;
    // A reference, so that what `Settle` and `Apply` change stays in the queued request.
    BatchMakeUpRquest& request = mBatchMakeUpRequest.Peek();
    // The request stays at the head between `Apply` and the snapshot, so that no other batch can
    // change the rig before its picture is taken.
    if (request.canSnap) {
        const BatchMakeUpRquest done = mBatchMakeUpRequest.Dequeue();
        if (done.type == MakeUpType::emStatic) UIFaceInfo::Instance()->SnapShot(done.tex);
        return;
    }
    for (Ref<AssetHolder>& holder : request.parts)
        if (!Settle(holder)) return;
    // The layers change together in one tick, so the live face does not show half a batch.
    Apply(request);
}

// With 8 layers on the rig and 5 ids, a static face gets 3 empty holders, which hide layers 5 to
// 7. A dynamic face is not filled up: layers past its list keep what they wear.
void MakeUpManager::Apply(BatchMakeUpRquest& request) {
    UIFaceInfo& compositor = *UIFaceInfo::Instance();
    request.canSnap = true;
    // The static rig still wears the face before, which would show through a shorter list.
    if (request.type == MakeUpType::emStatic)
        while (request.parts.Count() < compositor.LayerCount()) request.parts.Add(nullptr);

    for (int32_t layer = 0; layer < request.parts.Count(); ++layer) {
        // The compositor takes the holder over and releases it later, so the request must not keep
        // it.
        const Ref<AssetHolder> holder = std::exchange(request.parts[layer], nullptr);
        compositor.SetRes(request.type, layer, holder);
        // After the texture, which resets the tint; and a tint would bring a hidden layer back.
        if (holder && request.colors.HasIndex(layer)) compositor.SetColor(request.type, layer, request.colors[layer]);
    }
}

void MakeUpManager::ProcessSingleMakeUp() {
    // Waiting for the head alone keeps two changes of one layer in the order in which they were
    // asked for.
    if (mSingleMakeUpRequest.IsEmpty() || !Settle(mSingleMakeUpRequest.Peek().holder)) return;
    const SingleMakeUpRequest request = mSingleMakeUpRequest.Dequeue();
    // After a failed load the holder is empty here, which hides the layer.
    UIFaceInfo::Instance()->SetRes(MakeUpType::emDynamic, request.part, request.holder);
}
