// What the window manager loads once: its tables, and the fonts and atlas that all windows share.

#include "assets/AssetLoadTool.h"
#include "base/Log.h"
#include "base/Text.h"
#include "core/defines/ClientHooks.h"
#include "data/TabFileEx.h"
#include "engine/bundle/BuiltIn.h"
#include "engine/bundle/TextAsset.h"
#include "ui/UIManager.h"
#include "widgets/text/WidgetFont.h"

namespace {

// `LoadSystems` and `LoadTabs` read from this row on; `LoadMutexes` finds its header by itself.
constexpr int32_t kFirstDataRow = 3;
constexpr int32_t kPreparedFontSize = 24;

// An entry's position in the table below is its key in `mSharedHolders`, so the entries and the
// enumerators have to be moved together.
struct AssetName {
    std::string_view bundle;
    std::string_view asset;
};

/// In the order of `UIManager::SharedAsset`.
constexpr AssetName kSharedAssets[] = {
    {"ui/uicommonatlas", "uicommonatlas"},
    {"ui/emotionfont", "EmotionFont"},
    {"ui/font", "basewindowbpfont"},
    {"ui/font", "basewindowbpfontxin"},
    {"ui/font", "killfont"},
    {"ui/font", "battlepointfont"},
    {"ui/font", "stagefont"},
    {"ui/font", "sectionfont"},
    {"ui/font", "rmbboxfontda"},
    {"ui/font", "addupfont"},
    {"ui/font", "uimainbpfont"},
    {"ui/font", "moneyfont"},
};

template <class T>
Ref<T> AssetOf(const Ref<AssetHolder>& holder) {
    // A null holder gives null, which is what the getters return for an asset that has not been
    // requested yet.
    return holder ? holder->Asset.As<T>() : nullptr;
}

}  // namespace

void UIManager::InitUI(const Ref<Transform>& uiRoot, const Ref<WidgetFont>& font, const Ref<Camera>& camera,
                       const Ref<Camera>& top, const Ref<Camera>& mesh) {
    Root = uiRoot;
    Font = font;
    UICamera = camera;
    TopCamera = top;
    MeshCamera = mesh;
    // All the references are stored by now, so a missing or static font skips only the preparing
    // of characters.
    if (!font || !font->IsDynamic()) return;
    if (const Ref<TextAsset> characters = BuiltIn::Load<TextAsset>("Font/fontTexExpand"))
        font->PrepareCharacters(characters->Text(), kPreparedFontSize);
}

// Returns before anything is loaded; until the assets arrive, callers of `CommonAtlas` and
// `SharedFont` must cope with null.
void UIManager::InitBaseAtlas() { Hooks().root()->StartRoutine(LoadSharedAssets()); }

Routine UIManager::LoadSharedAssets() {
    co_await NextFrame();
    for (int32_t which = 0; which < std::ssize(kSharedAssets); ++which) {
        // Starting the routine again requests only what is not held yet. The check and the `Add`
        // lie in the same frame, so two running routines cannot both request one asset.
        if (mSharedHolders.ContainsKey(which)) continue;
        const auto [bundle, asset] = kSharedAssets[which];
        mSharedHolders.Add(which,
                           AssetLoadTool::Instance().LoadAsset(bundle, asset, {this, &UIManager::OnSharedAssetLoaded}));
        // Spreads the requests out, one a frame.
        co_await NextFrame();
    }
}

void UIManager::OnSharedAssetLoaded(const Ref<AssetHolder>& holder) {
    // Every shared asset reports here, but only the emotion font has a follow-up: it is attached
    // to the font that `InitUI` stored.
    if (Font && holder == mSharedHolders.GetOr(kEmotionFont)) Font->SetEmotionFont(EmotionFont());
}

Ref<WidgetAtlas> UIManager::CommonAtlas() {
    return AssetOf<WidgetAtlas>(Instance().mSharedHolders.GetOr(kCommonAtlas));
}

Ref<WidgetFont> UIManager::SharedFont(SharedAsset which) {
    return AssetOf<WidgetFont>(Instance().mSharedHolders.GetOr(which));
}

void UIManager::OnLoadConfig(std::string_view config, ByteView bytes) {
    // "systemopen" has to come before "systemtab": `LoadSystems` clears the dictionary in which
    // `LoadTabs` looks up the owners of its tabs.
    if (config == "systemopen") LoadSystems(bytes);
    if (config == "systemtab") LoadTabs(bytes);
    if (config == "uimutex") LoadMutexes(bytes);
}

void UIManager::LoadSystems(ByteView bytes) {
    mSystemInfoDic.Clear();
    const TabFileEx table(bytes);
    const UISystemDetailInfo::Columns columns(table);
    for (const TabRow& row : table.Rows(kFirstDataRow)) {
        const Ref<UISystemDetailInfo> window = UISystemDetailInfo::Parse(row, columns);
        mSystemInfoDic.Set(window->ClassName, window);
    }
}

void UIManager::LoadTabs(ByteView bytes) {
    const TabFileEx table(bytes);
    const UISystemTabInfo::Columns columns(table);
    for (const TabRow& row : table.Rows(kFirstDataRow)) {
        const Ref<UISystemTabInfo> tab = UISystemTabInfo::Parse(row, columns);
        const Ref<UISystemDetailInfo> window = GetUISystemDetailInfo(tab->BelongSystem);
        if (!window) {
            Log::Error("not find ui:{0} detail info", tab->BelongSystem);
            continue;
        }
        // The tab's class name leads to its window's detail, so a lookup by either name ends at
        // the same object. The dictionary is not cleared here because it holds the windows
        // already.
        mSystemInfoDic.Set(tab->ClassName, window);
        window->AddTab(tab);
    }
}

void UIManager::LoadMutexes(ByteView bytes) {
    mMutexDict.Clear();
    List<std::string> columns;
    // With a byte order mark the header's first cell would not be empty and would pass for a
    // window. With a carriage return a last cell of "1" would not match.
    const std::string text = Text::Replace(TextAsset::WithoutByteOrderMark(AsText(bytes)), "\r", "");
    for (const std::string& line : Text::Split(text, '\n', Text::Empty::Skip)) {
        List<std::string> cells = Text::Split(line, '\t');
        const std::string window = cells.TakeAt(0);
        if (window.empty()) {
            // Taking off the first cell lines the header up with the cells of the later rows, so
            // the header must come first.
            columns.AddRange(cells);
            continue;
        }
        HashSet<std::string> excluded;
        for (int32_t column = 0; column < cells.Count(); ++column) {
            // Anything but "1" excludes, an empty cell too. Under the columns A and B, the row "A,
            // 1, 0" lets A stay with itself and excludes B.
            if (cells[column] != "1") excluded.Add(columns[column]);
        }
        mMutexDict.Set(window, std::move(excluded));
    }
}
