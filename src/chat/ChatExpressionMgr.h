#pragma once

#include <string>

#include "base/Dictionary.h"
#include "base/List.h"
#include "base/Marks.h"
#include "core/Singleton.h"
#include "data/TableHandler.h"

/// The catalogue of chat expressions: packages of small animations, each an ordered list of frame pictures.
class REFLECTED ChatExpressionMgr final : public Singleton<ChatExpressionMgr> {
public:
    /// One expression.
    struct REFLECTED ChatExpressionData final : Object {
        int32_t mExpId = 0;
        /// Frames, numbered from 1.
        int32_t mExpNum = 1;
        std::string mExpName;
        /// 0 plays all the frames in one second.
        int32_t mFrameCountPerSec = 0;
    };

    /// One package of expressions, a tab of the picker.
    struct REFLECTED ChatEmoticonData final : Object {
        int32_t mEmoticonId = 0;
        std::string mEmoticonName;
        /// Offered in the picker.
        bool mIsOpen = false;
        /// The icon bundle that holds the frames.
        std::string mAbName;
        /// Empty until the package has an expression.
        List<Ref<ChatExpressionData>> mExpressionDatas;
    };

    NOT_REFLECTED void OnLoadConfig(std::string_view config, ByteView data);
    NOT_REFLECTED void LoadExpressionData(std::string_view config, ByteView data);

    /// Empty for an unknown package.
    std::string GetEmoticonName(int32_t emoticonId) const;
    List<Ref<ChatExpressionData>> GetExpressionDatas(int32_t emoticonId) const;
    Ref<ChatExpressionData> GetExpressionData(int32_t emoticonId, int32_t expressionId) const;
    /// The packages offered in the picker, in table order.
    List<int32_t> GetAllEmoticonId() const;
    Ref<ChatEmoticonData> GetEmoticonData(int32_t emoticonId) const { return mEmoticonDatas.GetOr(emoticonId); }
    /// The name of one frame for the icon atlas: "bundle/exp_package_expression_frame".
    static std::string FrameName(const ChatEmoticonData* emoticon, int32_t emoticonId, int32_t expressionId,
                                 int32_t frame);

private:
    ChatEmoticonData& PackageOf(int32_t emoticonId);

    Dictionary<int32_t, Ref<ChatEmoticonData>> mEmoticonDatas;
};
