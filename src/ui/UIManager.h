#pragma once

#include <functional>
#include <optional>

#include "base/Symbol.h"
#include "core/Singleton.h"
#include "data/TableHandler.h"
#include "ui/UIInfo.h"
#include "ui/notices/MsgBoxInfo.h"

class AssetHolder;
class Camera;
class Item;
class IUIManager;
class Routine;
class WidgetAtlas;
class WidgetFont;
struct ItemTipInfo;
struct PropSelectionInfo;

/// Opens, orders and closes the windows, by their class names or those of their tabs, and takes every request for a
/// notice. Windows may open and close each other from inside any hook or event.
class REFLECTED UIManager final : public Singleton<UIManager> {
public:
    using Name = const std::string&;
    using TextArg = const std::string&;

    /// Every window is placed under it.
    Ref<Transform> Root;
    /// What labels without a font of their own are given.
    Ref<WidgetFont> Font;
    Ref<Camera> UICamera;
    Ref<Camera> TopCamera;
    Ref<Camera> MeshCamera;
    /// Set by the main HUD when it opens.
    Ref<UIBase> mMainUI;

    // Start-up

    void InitUI(const Ref<Transform>& uiRoot, const Ref<WidgetFont>& font, const Ref<Camera>& camera,
                const Ref<Camera>& top, const Ref<Camera>& mesh);
    /// Has the game client run `LoadSharedAssets`.
    void InitBaseAtlas();
    /// Requests the shared atlas and fonts, one to a frame.
    NOT_REFLECTED Routine LoadSharedAssets();
    /// Reads "systemopen", "systemtab" and "uimutex".
    NOT_REFLECTED void OnLoadConfig(std::string_view config, ByteView bytes);

    /// Each of these is empty until it has loaded, and stays so when it cannot be.
    static Ref<WidgetAtlas> CommonAtlas();
    static Ref<WidgetFont> EmotionFont() { return SharedFont(kEmotionFont); }
    static Ref<WidgetFont> BaseWindowBPFont() { return SharedFont(kBaseWindowBPFont); }
    static Ref<WidgetFont> BaseWindowBPFontXin() { return SharedFont(kBaseWindowBPFontXin); }
    static Ref<WidgetFont> KillFont() { return SharedFont(kKillFont); }
    static Ref<WidgetFont> BattlePointFont() { return SharedFont(kBattlePointFont); }
    static Ref<WidgetFont> StageFont() { return SharedFont(kStageFont); }
    static Ref<WidgetFont> SectionFont() { return SharedFont(kSectionFont); }
    static Ref<WidgetFont> RmbBoxFontBig() { return SharedFont(kRmbBoxFontBig); }
    static Ref<WidgetFont> AddUpFont() { return SharedFont(kAddUpFont); }
    static Ref<WidgetFont> MainBPFont() { return SharedFont(kMainBPFont); }
    static Ref<WidgetFont> MoneyFont() { return SharedFont(kMoneyFont); }
    static Ref<WidgetAtlas> TitleAtlas() { return Instance().mTitleAtlas; }
    static void SetTitleAtlas(const Ref<WidgetAtlas>& atlas) { Instance().mTitleAtlas = atlas; }

    // Opening and closing

    /// The window appears once its bundle has loaded. An open one is shown again, and ignores `uidata`.
    void OpenUI(Name uiClassName, const Ref<UIData>& uidata = nullptr);
    /// Tells the player when the window is still locked.
    bool CanOpenUI(Name uiClassName);
    /// `stopTrack` also ends back navigation.
    void CloseUI(Name uiClassName, bool stopTrack = false);
    void CloseAllUI();
    /// Closes all, then opens the window with the data that its registered type makes of `param`.
    void OpenUITextProto(Name uiClassName, const std::optional<std::string>& param = std::nullopt);
    /// Names the `UIData` class with which `OpenUITextProto` opens a window.
    template <class Data>
    void RegisterUIDataType(std::string_view uiClassName) {
        mUIDataTypes.Set(uiClassName, [] { return Ref<UIData>(New<Data>()); });
    }

    /// The record of a window or of a tab's window; empty, after an error, for an unknown name.
    Ref<UIInfo> GetOrAddUIInfo(Name uiClassName);
    List<Ref<UIInfo>> GetUIInfos(const List<std::string>& uiClassNames);
    /// These three know windows only, not tabs.
    Ref<UIInfo> GetUIInfo(Name uiClassName) const { return mUIInfos.GetOr(uiClassName); }
    Ref<UIBase> GetUIByName(Name uiClassName) const;
    /// A window's class name, then the path of a node beneath it; none while the window is not open.
    NOT_REFLECTED Ref<Transform> FindObjByPath(std::string_view path) const;
    bool IsOpen(Name uiClassName) const;
    Ref<UISystemDetailInfo> GetUISystemDetailInfo(Name uiClassName) const { return mSystemInfoDic.GetOr(uiClassName); }
    /// The name that players see.
    std::string GetUISystemNameIncludingTabs(Name uiClassName) const;
    /// With those that are still loading.
    List<std::string> GetOpenedUiNameList() const;

    // Order: a window opens over those of its layer and of the layers beneath it, of which some may stand raised

    /// Puts the window's panels at `order` and above, as far apart as they were, but never beneath its
    /// `StartOrder` nor at or above the next layer of a window above `order - 1`. Nothing while the window is not
    /// created.
    void StandAt(const Ref<UIInfo>& info, int32_t order);
    /// The highest order at which a window that shows now stands, of those that `counts` takes.
    NOT_REFLECTED std::optional<int32_t> HighestShown(const std::function<bool(const UIInfo&)>& counts) const;

    void AddUIData(Name uiClassName, const Ref<UIData>& data);
    void RemoveUIData(Name uiClassName);
    bool HasUIData(Name uiClassName) const { return static_cast<bool>(GetUIData(uiClassName)); }
    Ref<UIData> GetUIData(Name uiClassName) const;

    // Back navigation and exclusion

    /// Opens a window so that closing it brings `requestTrackUI` back.
    void OpenUITrack(const Ref<UIBase>& requestTrackUI, Name uiClassName, const Ref<UIData>& uidata = nullptr);
    bool IsTracking(Name uiClassName) const { return mUITrackList.Contains(uiClassName); }
    /// Forgets the way back, and closes the windows on it that the named one excludes.
    void StopTrack(Name uiClassName);
    /// Whether the first excludes the second, which says nothing of the reverse.
    bool IsUIMutex(Name uiClassName1, Name uiClassName2) const;
    std::optional<List<std::string>> GetMutexList(Name cur) const;

    // Locks: a thing stays hidden while it is locked under any name

    void HideMainUI(bool hide, Name lockStr);
    /// Brings the main screen out as a map is entered; under a window that hides it, once the last such window closes.
    void ShowMainUIWithMap();
    void HideUICamera(bool hide, Name lockStr);
    void HideMeshCamera(bool hide, Name lockStr);
    void HideCamera(const Ref<Camera>& camera, int32_t key, bool hide, Name lockStr);
    /// Counts the windows that want the scripts to handle the main camera.
    void OptMainCameraWhenUIOpen(bool opt);

    // Red dots. Whoever changes one broadcasts "Key_SystemTabTips" too

    void SetTipState(Name uiClassName, bool tipState);
    bool GetTipStateByClassName(Name uiClassName) const;
    /// Of every window when no name is given.
    void ClearTipsState(Name uiClassName = "");

    // Notices: each is announced on the bus, or handed to the scripts

    static void PushScreenTip(TextArg tips);
    static void PushScreenTip(TextArg tips, uint32_t itemid);
    static void ShowConnectTips(TextArg msg);
    static void CloseConnectTips() { ShowConnectTips({}); }
    static void ShowHorseMsg(int32_t horseMsgType, TextArg msg, int32_t num = 1, bool addToSystemChat = false);
    /// Repeats until `time`, in server seconds.
    static void ShowTimeHorseMsg(int32_t horseMsgType, TextArg msg, int64_t time);
    static void ShowLocaltionHorseMsg(int32_t horseMsgType, TextArg msg, int32_t mapId, int32_t mapX, int32_t mapY);

    static void ShowMessageBox(const Ref<MsgBoxInfo>& info);
    /// The answer is broadcast as the event `callback`.
    static void ShowMessageBox(TextArg content, TextArg callback, eMsgBtnType type = eMsgBtnType::Both,
                               TextArg okBtnStr = "", TextArg cancelBtnStr = "", TextArg titleStr = "",
                               TextArg currencyStr = "", const List<CommonMaterialData>& itemData = {});
    static void ShowMessageBoxCheck(TextArg content, TextArg checkboxDes, bool defaultTog,
                                    const Callback<bool>& confirm, const Callback<>& cancel = {},
                                    eMsgBtnType type = eMsgBtnType::Both, TextArg okBtnStr = "",
                                    TextArg cancelBtnStr = "", TextArg titleStr = "");
    static void ShowMessageActionBox(TextArg content, const Callback<>& confirm, const Callback<>& cancel = {},
                                     eMsgBtnType type = eMsgBtnType::Both, TextArg okBtnStr = "",
                                     TextArg cancelBtnStr = "", TextArg titleStr = "", TextArg cutDownStr = "",
                                     int32_t cutDownTime = 0);
    /// Withdraws the request that would answer on that event.
    static void RemoveMessageBox(TextArg msgCallBack);
    static void ShowSpecialMessageActionBox(TextArg content, const Callback<>& leftBtn, const Callback<>& rightBtn,
                                            const Callback<>& closeBtn = {}, eMsgBtnType type = eMsgBtnType::Both,
                                            TextArg leftBtnStr = "", TextArg rightBtnStr = "", TextArg titleStr = "",
                                            const List<CommonMaterialData>& itemData = {}, bool enableRight = true,
                                            TextArg registKey = "");
    /// The message box of the scripts.
    static void ShowMessageBoxEx(TextArg content, TextArg callback, bool isSingleBtn = false, TextArg okBtnStr = "",
                                 TextArg cancelBtnStr = "", TextArg titleStr = "");
    static void AddMessageBoxListener(Symbol name, const Callback<bool>& callback);
    static void RemoveMessageBoxListener(Symbol name, const Callback<bool>& callback);
    static void MessageBoxCallBack(Name name, bool isOk);
    static void MessageBoxExCallBack(Name name, bool isOk, const Ref<Object>& param);

    static void ShowItemTipsBox(const Ref<ItemTipInfo>& info);
    static void ShowTips(const Ref<Item>& item, const Ref<UIBase>& baseUI = nullptr);
    static void ShowTips(uint32_t id, const Ref<UIBase>& org = nullptr);
    /// Shows the item, and says that the player has too few of it. Defined by items (`UIManagerItems.cpp`).
    static void ShowSearchItemTip(ItemIndex item);
    static void ShowPropSelBox(const Ref<PropSelectionInfo>& info);
    static void ShowPropSelBox(TextArg callback, bool mulsel, const List<ItemIndex>& itemIndexes);
    /// Defined by combat (`UIManagerSkills.cpp`), as is the next.
    static void ShowSkillTip(int32_t skillId, int32_t level);
    /// With descriptions of this level and the next; -1 is the level that the player has.
    static void ShowSklTipDefault(int32_t skillId, int32_t lv = -1);
    static void ShowDirectExchange(eCurrencyType currencyType, int32_t num,
                                   const Ref<UIBase>& requestTrackUI = nullptr);
    static void ShowEcNumNotEnough(eCurrencyType currencyType, TextArg customDesc = "", int32_t need = 0,
                                   const Ref<UIBase>& requestTrackUI = nullptr);
    static void DoAddCurrency(eCurrencyType currencyType, const Ref<UIBase>& uiBase);
    static void DoAddCurrency(int32_t currency, const Ref<UIBase>& uiBase);
    static void RefreshRankUI(const Ref<Object>& dataList);
    /// Scripts call it, but no tip needs closing.
    static void CloseAllTips() {}

    /// The click of frames, message boxes and scripted windows.
    static void PlayClickSound();

private:
    enum SharedAsset : int32_t {
        kCommonAtlas,
        kEmotionFont,
        kBaseWindowBPFont,
        kBaseWindowBPFontXin,
        kKillFont,
        kBattlePointFont,
        kStageFont,
        kSectionFont,
        kRmbBoxFontBig,
        kAddUpFont,
        kMainBPFont,
        kMoneyFont,
    };

    /// The script table "UIManager"; empty while there is none.
    static Ref<IUIManager> LuaInstance();
    static Ref<WidgetFont> SharedFont(SharedAsset which);
    void OnSharedAssetLoaded(const Ref<AssetHolder>& holder);

    void LoadSystems(ByteView bytes);
    void LoadTabs(ByteView bytes);
    void LoadMutexes(ByteView bytes);

    void ShowAgain(const Ref<UIInfo>& info, Name uiClassName);
    void StandOverRaised(const Ref<UIInfo>& info);
    void OnUIResLoadCallback(std::string_view abName, const Ref<Bundle>& bundle);
    Ref<UIBase> CreateWindow(const Ref<UIInfo>& info);
    void TearDown(const Ref<UIBase>& window);
    void ApplyMutex(Name uiClassName);
    void StepBack(Name closed);

    Dictionary<std::string, HashSet<std::string>> mMutexDict;
    /// A tab's name leads to its window's entry.
    Dictionary<std::string, Ref<UISystemDetailInfo>> mSystemInfoDic;
    Dictionary<std::string, Ref<UIInfo>> mUIInfos;
    Dictionary<std::string, Ref<UIInfo>> mAbNameUIInfoCachedDic;
    Dictionary<std::string, Delegate<Ref<UIData>()>> mUIDataTypes;
    /// The windows being torn down, with what was asked of them meanwhile.
    Dictionary<std::string, Callback<>> mClosing;
    /// Newest first: each window was opened from the one after it.
    List<std::string> mUITrackList;
    Dictionary<int32_t, HashSet<std::string>> mCameraControlLock;
    HashSet<std::string> mMainUIHideTable;
    /// A map was entered while the main screen was locked: its showing is owed to the last lock's release.
    bool mMainUIShowOwed = false;
    int32_t _optCount = 0;
    Dictionary<int32_t, Ref<AssetHolder>> mSharedHolders;
    Ref<WidgetAtlas> mTitleAtlas;
    Ref<IUIManager> mLuaInstance;
};
