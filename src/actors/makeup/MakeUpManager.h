#pragma once

#include "base/Math.h"
#include "base/Queue.h"
#include "core/LRUCache.h"
#include "core/managers/ManagerBasic.h"

class AssetHolder;
class Texture;

enum class MakeUpType : int32_t { emStatic, emDynamic, emCount };

/// One choice of the make-up catalogue.
struct REFLECTED MakeUpData final : Object {
    int32_t id = 0;
    std::string name;
    /// The layer that it is for.
    int32_t type = 0;
    int32_t sex = 0;
    std::string resName;
    std::string icon;
};

struct Hasher {
    uint64_t hash = 0;

    void AddHash(int32_t value);
};

/// Composes faces from layers of make-up, given as one resource id for each layer. It draws with the window
/// `UIFaceInfo`, which the scripts must have opened. A layer that names nothing, or cannot be loaded, is hidden.
class REFLECTED MakeUpManager final : public Manager<MakeUpManager> {
public:
    using ResIds = List<uint16_t>;
    using Colors = List<Color>;

    /// Reads "makeup" and "makeupkind"; the scripts route them here.
    void OnConfigLoad(std::string_view config, ByteView bytes);
    void LogicUpdate() override;

    Ref<Texture> Make(MakeUpType type, const ResIds& resIdList, const Colors& colorList = {});
    /// Given at once, and painted in later ticks. Equal faces share one texture.
    Ref<Texture> MakeStatic(const ResIds& resIdList, const Colors& colorList = {});
    /// The one live face, which the next three change layer by layer.
    Ref<Texture> MakeDynamic(const ResIds& resIdList, const Colors& colorList = {});
    void MakeDynamicPart(int32_t part, uint16_t resId);
    /// Takes a record's id and gives its resource id, or 0 when it has none.
    uint16_t MakeDynamicPartEx(int32_t part, int32_t id);
    void MakeDynamicColor(int32_t part, Color color);

    Ref<MakeUpData> GetData(int32_t id) const { return mDicMakeUpDatas.GetOr(id); }
    std::optional<List<int32_t>> GetTypeList(int32_t kind) const;
    std::optional<List<Ref<MakeUpData>>> GetDataList(int32_t type, int32_t sex) const;
    List<int32_t> GetKindList() const { return mKind2TypeList.Keys(); }

    NOT_REFLECTED static uint64_t KeyOf(const ResIds& resIdList);

private:
    static constexpr int32_t kCachedFaces = 20;

    struct CachedFace {
        ResIds resIds;
        Colors colors;
        Ref<Texture> tex;
    };

    struct BatchMakeUpRquest {
        MakeUpType type{};
        List<Ref<AssetHolder>> parts;
        Colors colors;
        Ref<Texture> tex;
        /// The layers have passed to the compositor.
        bool canSnap = false;
    };

    struct SingleMakeUpRequest {
        int32_t part = 0;
        Ref<AssetHolder> holder;
    };

    void LoadCatalogue(ByteView bytes);
    void LoadKinds(ByteView bytes);
    void QueueBatch(MakeUpType type, const ResIds& resIdList, const Colors& colorList, const Ref<Texture>& tex);
    static void Apply(BatchMakeUpRquest& request);
    void ProcessBatchMakeUp();
    void ProcessSingleMakeUp();

    Dictionary<int32_t, List<int32_t>> mKind2TypeList;
    /// By type, then by sex.
    Dictionary<int32_t, Dictionary<int32_t, List<int32_t>>> mType2IdList;
    Dictionary<int32_t, Ref<MakeUpData>> mDicMakeUpDatas;
    LRUCache<uint64_t, CachedFace> mMakeUpCache{kCachedFaces};
    Queue<BatchMakeUpRquest> mBatchMakeUpRequest;
    Queue<SingleMakeUpRequest> mSingleMakeUpRequest;
};
