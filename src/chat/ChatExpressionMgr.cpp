/*
 * Builds the catalogue of expression packages from two tables and answers lookups in it. One table
 * describes the packages, the other adds expressions to them; both reach a package through
 * PackageOf, which creates it on first mention, so either table may be loaded first. Lookups never
 * create a package and give an empty result or null for an unknown id.
 */
#include "chat/ChatExpressionMgr.h"

#include "base/Format.h"
#include "data/TabFileEx.h"

namespace {

constexpr int32_t kFirstNameRow = 2;
constexpr int32_t kFirstExpressionRow = 3;

}  // namespace

// The reference points to an object held by the dictionary, so the loaders fill the stored package
// directly. A package that only the expression table names keeps its defaults: no name and not
// open.
ChatExpressionMgr::ChatEmoticonData& ChatExpressionMgr::PackageOf(int32_t emoticonId) {
    Ref<ChatEmoticonData>& package = mEmoticonDatas.GetOrAdd(emoticonId);
    if (!package) package = New<ChatEmoticonData>();
    return *package;
}

void ChatExpressionMgr::OnLoadConfig(std::string_view, ByteView data) {
    const TabFileEx table(data);
    const TabColumn id = table.Column("EmoticonId"), name = table.Column("EmoticonName"),
                    isOpen = table.Column("IsOpen"), bundle = table.Column("AbName");
    for (const TabRow& row : table.Rows(kFirstNameRow)) {
        ChatEmoticonData& package = PackageOf(row.Int(id));
        package.mEmoticonId = row.Int(id);
        package.mEmoticonName = row.String(name);
        package.mIsOpen = row.Int(isOpen) > 0;
        package.mAbName = row.String(bundle);
    }
}

// Appends one expression per row to its package. Nothing is cleared or compared first, so loading
// the table twice would list each expression twice.
void ChatExpressionMgr::LoadExpressionData(std::string_view, ByteView data) {
    const TabFileEx table(data);
    const TabColumn id = table.Column("ExpressionId"), count = table.Column("ExpressionNum"),
                    name = table.Column("ExpressionName"), frameRate = table.Column("FrameCountPerSec"),
                    package = table.Column("EmoticonId");
    for (const TabRow& row : table.Rows(kFirstExpressionRow)) {
        const auto expression = New<ChatExpressionData>();
        expression->mExpId = row.Int(id);
        // The fallbacks of 1 frame and rate 0 are the same as the defaults of the fields.
        expression->mExpNum = row.Int(count, 1);
        expression->mExpName = row.String(name);
        expression->mFrameCountPerSec = row.Int(frameRate, 0);
        PackageOf(row.Int(package)).mExpressionDatas.Add(expression);
    }
}

std::string ChatExpressionMgr::GetEmoticonName(int32_t emoticonId) const {
    const Ref<ChatEmoticonData> package = GetEmoticonData(emoticonId);
    return package ? package->mEmoticonName : std::string();
}

List<Ref<ChatExpressionMgr::ChatExpressionData>> ChatExpressionMgr::GetExpressionDatas(int32_t emoticonId) const {
    const Ref<ChatEmoticonData> package = GetEmoticonData(emoticonId);
    return package ? package->mExpressionDatas : List<Ref<ChatExpressionData>>();
}

// Searches the package from its start, so the first of two equal expression ids wins. An unknown
// package gives an empty list and therefore null.
Ref<ChatExpressionMgr::ChatExpressionData> ChatExpressionMgr::GetExpressionData(int32_t emoticonId,
                                                                                int32_t expressionId) const {
    for (const Ref<ChatExpressionData>& expression : GetExpressionDatas(emoticonId))
        if (expression->mExpId == expressionId) return expression;
    return nullptr;
}

List<int32_t> ChatExpressionMgr::GetAllEmoticonId() const {
    List<int32_t> open;
    for (const auto& [id, package] : mEmoticonDatas)
        if (package->mIsOpen) open.Add(id);
    return open;
}

// With bundle "faces", package 2, expression 5 and frame 3 the name is "faces/exp_2_5_3". A null
// package leaves the part before the slash empty; the ids are not checked against the catalogue.
std::string ChatExpressionMgr::FrameName(const ChatEmoticonData* emoticon, int32_t emoticonId, int32_t expressionId,
                                         int32_t frame) {
    return Format("{0}/exp_{1}_{2}_{3}", emoticon ? emoticon->mAbName : std::string(), emoticonId, expressionId, frame);
}
