#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/Dictionary.h"
#include "base/Math.h"
#include "core/values/CostData.h"
#include "data/TabFileEx.h"
#include "engine/scene/Handler.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

class AnimationPlayer;
class Camera;
class EventTrigger;
class IUIHelper;
class LuaTable;
class Panel;
class PanelSpring;
class ScrollView;
class Slider;
class Texture;
class Toggle;
class Tween;
class Tweener;
class UIBase;
class UIMainGeneralItem;
class UITextureContext;
class WebRequest;
class WidgetButton;
class WidgetLabel;
class WidgetSprite;
class WidgetTexture;
struct MagicAttrib;
class ItemObjectPoolBase;
enum class Ease;
enum class PathType;
enum class PropQuality : int32_t;
enum class SERIES_TYPE : int32_t;
enum class eServerState : int32_t;

/// The small routines that windows and scripts share. Their bodies are in `ui/helper`, one file to each heading.
/// A feature whose routines name it adds them in a header of its own, which reopens the namespace.
namespace REFLECTED UIHelper {

using Receiver = const Ref<Component>&;
using Method = const std::string&;
using Arguments = const List<Any>&;
/// By placeholder number, then by level.
using LevelValues = Dictionary<int32_t, Dictionary<int32_t, float>>;

inline constexpr Color GrayColor = Color::Black();

/// The script table "UIHelper"; empty while there is none.
NOT_REFLECTED Ref<IUIHelper> LuaInstance();

// ---- Widgets: events and child lists

/// Adds a call of `method` after those that are there. Throws when `args` are too few for it; extra ones are
/// dropped.
NOT_REFLECTED void AddEventDelegate(List<Handler>& events, Receiver receiver, Method method, Arguments args = {});
void AddBtnClickEvent(const Ref<WidgetButton>& btn, Receiver receiver, Method method, Arguments args = {});
void AddBtnClickEvent(const Ref<SceneObject>& btnObj, Receiver receiver, Method method, const Ref<SceneObject>& arg);
void AddToggleClickEvent(const Ref<Toggle>& btn, Receiver receiver, Method method, Arguments args = {});
void AddSliderClickEvent(const Ref<Slider>& btn, Receiver receiver, Method method, Arguments args = {});
void AddSliderClickEvent(const Ref<SceneObject>& obj, Receiver receiver, Method method, Arguments args = {});
void AddTweenerFinishEvent(const Ref<Tweener>& tweener, Receiver receiver, Method method, Arguments args = {});
void AddEventTriggerOnClickEvent(const Ref<EventTrigger>& trigger, Receiver receiver, Method method,
                                 Arguments args = {});
/// `callback` hears each time that the player comes to the end of a clip.
void AddSequencePlayerEvent(const Ref<AnimationPlayer>& director, const Callback<Ref<AnimationPlayer>>& callback);

/// Shows and visits the first `totalCount` children, making those that are missing, and hides the rest.
NOT_REFLECTED void ShowChildren(const Ref<SceneObject>& parent, int32_t totalCount,
                                const std::function<Ref<SceneObject>()>& make,
                                const Callback<Ref<SceneObject>, int32_t>& visit);
/// Shows `totalCount` children of `parent`, copying `tmp` for those that are missing, and visits each.
NOT_REFLECTED void ShowCopies(const Ref<Transform>& parent, const Ref<Component>& tmp, int32_t totalCount,
                              const Callback<Ref<SceneObject>, int32_t>& visit);
template <class T>
void InitItem(const Ref<Transform>& parent, const Ref<T>& tmp, int32_t totalCount,
              const std::type_identity_t<Callback<Ref<T>, int32_t>>& callback) {
    ShowCopies(parent, tmp, totalCount,
               [&](const Ref<SceneObject>& child, int32_t index) { callback(child->GetComponent<T>(), index); });
}
/// Has `parent` show exactly `totalCount` children, the missing ones being copies of `tmp`. None is destroyed.
template <class T>
List<Ref<T>> InitItem(const Ref<Transform>& parent, const Ref<T>& tmp, int32_t totalCount) {
    if (totalCount < 0) throw ArgumentError("A list cannot have fewer than no items");
    List<Ref<T>> items;
    InitItem(parent, tmp, totalCount, [&](const Ref<T>& item, int32_t) { items.Add(item); });
    return items;
}
/// An `ItemObjectPool<UIMainGeneralItem>` that keeps every free item.
Ref<ItemObjectPoolBase> CreateDefaultItemPool(const Ref<SceneObject>& defaultItemTemp,
                                              const Ref<Transform>& defaultItemGridTransform);
/// Does nothing without an object.
void SetActive(const Ref<SceneObject>& go, bool state);

// ---- Names and icons. What no table holds reads as empty

std::string GetJobSmallIcon(int32_t job);
void SetJobSmallIcon(const Ref<WidgetSprite>& sprite, int32_t job);
std::string GetJobHeadSprite(int32_t job);
/// A negative `sex` stands for a player of whom nothing is known.
void SetJobHeadSprite(const Ref<WidgetSprite>& sprite, int32_t job, int32_t sex);
std::string GetCampIconName(int32_t camp);
std::string GetCardQltBg(PropQuality q);
std::string GetGemQltBg(PropQuality q);
std::string GetPropQualityStr(PropQuality pq);
std::string GetFiveAttrSprName(SERIES_TYPE mType);
std::string GetSrvState(eServerState state);
/// The label's parent carries the rank's sprite.
void SetPetTitleInfo(const Ref<WidgetLabel>& lab, int32_t developLevel);

// ---- Formats: numbers, times, colours and codes

/// In ten thousands or hundred millions, once the count has that many digits.
std::string NormalizeCount(int32_t count, int32_t maxDisplayDigit);
/// From eight digits on; in hundred millions only with `showYi`.
std::string NormalizeCountFor8(int64_t count, bool showYi);
std::string BattlePointChange(int32_t point, int32_t type);
/// Seconds as "00:59:59".
std::string ChangeTime(float ftime);
/// Seconds in words, by their two largest units.
std::string ChangeTimeSencond(int64_t ftime);
/// "9:05".
std::string Min2Hour24Format(uint32_t minTime);
/// "02:05", without the hours.
std::string Sec2Min24Format(uint32_t secTime);
/// "1:02:05".
std::string Sec2Hour24Format(int32_t secTime);
/// Whether a Unix time falls on the server's present day.
bool IsSameDay(int64_t nTime);

/// "own/cost", red when short: for light backgrounds, for dark ones, and with only the owned amount coloured.
std::string GetOwnCostNumShowString(int64_t ownNum, int64_t costNum);
std::string GetOwnCostNumShowDeepString(int64_t ownNum, int64_t costNum);
std::string NotEnoughWhiteAndRedString(int64_t ownNum, int64_t costNum);
/// From RRGGBBAA; white for a shorter text. Throws `FormatError`.
Color HexColorToColor(std::string_view strColor);
/// From RRGGBB with `rgb`, else from RRGGBBAA. What is no digit reads as F.
Color HexToColor(std::string_view hex, bool rgb);
Color StringToRGBAColor(std::string_view val);
std::string ClearColorSymbol(std::string_view str);
/// Without the segments from `start` to `end`, which are one character each.
std::string simpleClearColorSymbol(std::string_view str, std::string_view start = "<", std::string_view end = ">");
/// Recolours the label of a button whose background is `sprName`.
void SetBtnLabelGray(std::string_view sprName, const Ref<WidgetLabel>& btnLabel, bool isGray);

// ---- Parsers. Any character that is no part of a number separates numbers, whatever `separator` says

ItemIndex String2ItemIndex(std::string_view gdpl);
List<ItemIndex> String2ItemIndexs(std::string_view gdpls, std::string_view separator = "");
CommonMaterialData String2CommonMaterialData(std::string_view gdplc);
List<CommonMaterialData> String2CommonMaterialDatas(std::string_view gdplcs, std::string_view separator = "");
CurrencyData String2CurrencyData(std::string_view currencyAndNum);
List<CurrencyData> String2CurrencyDatas(std::string_view currencyAndNums, std::string_view separator = "");
Vector2 String2Vector2(std::string_view val);
Vector3 String2Vector3(std::string_view val);
/// The empty index for fewer than four texts.
ItemIndex Parse2ItemIndex(const List<std::string>& gdpl);
int32_t IntParseByStr(std::string_view szVal);
/// The bits between the two numbers, both included, held at the largest int32.
int32_t LoadBits(int32_t nInt32, int32_t nBegin, int32_t nEnd);
std::string GetResNameByPath(std::string_view path);
inline bool EndsWithByLua(std::string_view str, std::string_view endStr) { return str.ends_with(endStr); }
bool IsNetworkError(const Ref<WebRequest>& request);
/// `path` lies in the client's data folder, and may be given from there. Throws `FileError` for any other.
void WriteStringToTxT(std::string_view str, std::string_view path);

// ---- Attributes and skills

/// As the scripts word it.
std::string GetMagicDesc(const MagicAttrib& attr, bool ignoreZeroAttrib = false);
/// Last first, each followed by `spl`.
std::string GetMagicDesc(const List<MagicAttrib>& attrLst, std::string_view spl, bool ignoreZeroAttrib = false);
std::string GetMagicName(const MagicAttrib& magic);
/// Without its sign.
std::string GetMagicValue(const MagicAttrib& magic);
/// Empty when a placeholder has no value for the level.
std::string GetDesc(std::string srcData, const LevelValues& dictData, int32_t nLevel);

// ---- Actions: awards, costs and buttons

/// With their flag set, these offer the player a way to get what is missing.
bool CheckMoneyEnough(eCurrencyType currencyType, int32_t need, bool openExchangeui,
                      const Ref<UIBase>& requestTrackUIBase = nullptr);
/// How the scripts show an enhancement level.
Ref<LuaTable> GetStarInfo(int32_t enhance);

// ---- Motion: scrolling, bars, curves, effects and places

/// By the least distance. Where the item is in view, it gives the spring that the panel has, if any.
Ref<PanelSpring> DragTargetToPanel(const Ref<Panel>& panel, const Ref<Transform>& item, float strength);
Ref<PanelSpring> DragTargetToPanelCenter(const Ref<ScrollView>& mScrollView, const Ref<Transform>& item,
                                         float strength);
/// One frame of a bar whose `ExtSpr` trails its `Icon`. `fill` is a width for a sliced one, and else a share.
void SmoothChangeBarVal(const Ref<UIMainGeneralItem>& bar, float fill, float maxWidth);
void FixedBgSizeByLabel(const Ref<WidgetLabel>& label, const Ref<WidgetSprite>& labBg, Vector2 offset);
void FixedBgSizeByLabel(Vector2 printedSize, const Ref<WidgetSprite>& labBg, Vector2 offset);
/// With the rotation tween that `target` is, or that its object has.
void Rotation(const Ref<Component>& target, float angle);
/// The curve is quadratic, with `p1` as its control point.
Vector3 CalculateCubicBezierPoint(float t, Vector3 p0, Vector3 p1, Vector3 p2);
/// Without the start point.
List<Vector3> GetBeizerList(Vector3 startPoint, Vector3 controlPoint, Vector3 endPoint, int32_t segmentNum);
/// A path never turns its mover, so `pathMode` changes nothing.
Ref<Tween> TweenPathMove(const Ref<Transform>& transform, const List<Vector3>& vectors, float duration,
                         const Callback<>& onCompleteCallBack, const Callback<>& onKillCallBack, PathType pathType,
                         int32_t pathMode, Ease ease);
void SetLineRender(const Ref<SceneObject>& line, Vector3 begin, Vector3 end);
/// These two build on the present values, so a second call adds to the first.
void AutoSetEffectByOrder(const Ref<SceneObject>& mEffect, int32_t offset);
void ResetUIParticleSize(const Ref<Transform>& ts, float scale);
Ref<Texture> CaptureCamera(const Ref<Camera>& target, Rect rect);
void RenderToTexture(const Ref<Camera>& camera, const Ref<WidgetTexture>& texture, int32_t antiAliasing);
Ref<UITextureContext> LoadTex(const Ref<WidgetTexture>& tex, std::string_view abName, std::string_view resName,
                              bool resetSize);
/// The last touch, in the space of `uiTransform`.
Vector3 GetUIClickPos(const Ref<Transform>& uiTransform);
bool IsUIElementInScreen(const Ref<Transform>& elementTransform);
/// Whether the world point `pos` lies inside the square of side `nArea` around the screen point `targetPos`.
bool CheckIsInArea(Vector3 pos, Vector3 targetPos, float nArea);

}  // namespace REFLECTED UIHelper
