#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/Bytes.h"
#include "base/DateTime.h"
#include "base/Delegate.h"
#include "base/List.h"
#include "base/Marks.h"
#include "base/Math.h"
#include "core/values/CostData.h"

class SceneObject;
class Transform;

/// A colour of four bytes.
struct REFLECTED Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;

    Color ToColor() const { return Color::FromBytes(r, g, b, a); }
    bool operator==(const Color32&) const = default;
};

/// The routines for table cells, digests, calendar times and files that every feature shares.
class REFLECTED Utils {
public:
    /// Reads the next integer from `startIndex` on. All but digits, '-' and '.' separate numbers; a fraction is
    /// dropped. `startIndex` becomes -1 when none was left, which is an `ArgumentError` if `throwEx` is set.
    static void ExtractNumber(std::string_view content, int32_t& startIndex, int32_t& val, bool throwEx = false);
    static void ExtractFloat(std::string_view content, int32_t& startIndex, float& val, bool throwEx = false);

    /// The empty index, after an error in the log, when numbers are missing.
    static ItemIndex String2ItemIndex(std::string_view text);
    /// These throw `ArgumentError` for a record that is cut short.
    static List<ItemIndex> String2ItemIndexs(std::string_view text);
    static CommonMaterialData String2CommonMaterialData(std::string_view text);
    static List<CommonMaterialData> String2CommonMaterialDatas(std::string_view text);
    static CurrencyData String2CurrencyData(std::string_view text);
    static List<CurrencyData> String2CurrencyDatas(std::string_view text);

    static List<int32_t> String2IntArray(std::string_view text);
    static List<float> String2FloatArray(std::string_view text);
    /// Channels from 0 to 255; opaque unless all four are given.
    static Color32 String2Color32(std::string_view text);
    static Color String2Color(std::string_view text);
    /// Missing components are 0.
    static Vector2 String2Vector2(std::string_view text) { return Vector2(String2Vector4(text)); }
    static Vector3 String2Vector3(std::string_view text) { return Vector3(String2Vector4(text)); }
    static Vector4 String2Vector4(std::string_view text);
    static Quaternion String2Quaternion(std::string_view text) { return FromEuler(String2Vector3(text)); }

    /// Without its trailing digits.
    static std::string Prefex(std::string_view name);
    /// Up to the first zero byte.
    static std::string Trim(std::string_view str);
    /// Takes the low bits off `num`.
    static int32_t GetLowBit(int32_t& num, int32_t bits);
    /// To `acc` decimal places; halves go to the even neighbour.
    static float Round(float f, int32_t acc);

    template <class T>
    static void Exchange(T& a, T& b) {
        std::swap(a, b);
    }

    /// In upper case, unlike the others.
    static std::string Sha1(std::string_view str);
    static std::string HashToMD5Hex(std::string_view text) { return HashToMD5Hex(AsBytes(text)); }
    NOT_REFLECTED static std::string HashToMD5Hex(ByteView bytes);
    static std::string HashToMD5HexForLua(std::string_view bytes) { return HashToMD5Hex(bytes); }
    /// Empty, after an error in the log, when the file cannot be read.
    NOT_REFLECTED static std::string FileHashToMD5Hex(const std::string& file, int64_t& length);
    /// The same, with `failure` in front of the logged reason.
    NOT_REFLECTED static std::string HashFile(const std::string& file, int64_t& length, std::string_view failure);

    /// The server's zone, in hours east of UTC.
    static constexpr int32_t TimeZone = 8;
    static constexpr DateTime dateTime1970{};

    /// Calendar times are local. The result wraps outside the range of 32 bits.
    static uint32_t DateTimeToUTC(DateTime time);
    static DateTime UTCToDateTime(uint32_t utc);
    /// Only the part below a second.
    static int32_t DateTimeToMilliseconds(DateTime time) { return time.Millisecond(); }
    static std::string StandardDateString(DateTime time) { return time.ToString("yyyy-MM-dd"); }
    static std::string StandardFullString(DateTime time) { return time.ToString("yyyy-MM-dd HH:mm:ss"); }

    /// Where the device's own files go; it ends with '/'.
    static std::string GetDocumentPath();
    /// The address of a file in the packed content.
    static std::string GetStreamingUrl(std::string_view fileName);

    /// The file operations take any path, so scripts do not get them. They log a failure and never throw.
    NOT_REFLECTED static std::optional<Bytes> ReadFile(const std::string& path);
    NOT_REFLECTED static bool WriteFile(const std::string& path, ByteView bytes);
    NOT_REFLECTED static bool DeleteFile(const std::string& path);
    NOT_REFLECTED static bool DeleteDirectory(const std::string& path);
    /// Every file beneath the folder.
    NOT_REFLECTED static std::optional<List<std::string>> GetDirectionFile(const std::string& path);
    /// Makes the folder, or the one that holds it when the last name has an extension.
    NOT_REFLECTED static void CheckTargetPath(std::string_view targetPath);

    /// Told the files copied so far at one folder level, the entries at that level, and the source file.
    using CopyCallback = Callback<int32_t, int32_t, std::string>;
    /// Copies the folder into `desdir`, under its own name.
    NOT_REFLECTED static void Copy(std::string_view srcdir, std::string_view desdir,
                                   const CopyCallback& copyCallback = {});
    NOT_REFLECTED static void CopyDirectory(std::string_view srcdir, std::string_view desdir,
                                            const CopyCallback& copyCallback = {}) {
        Copy(srcdir, desdir, copyCallback);
    }

    /// The client has no file dialogs, so no file is ever chosen.
    static std::string OpenFilePanel(std::string_view /*title*/, std::string_view /*extension*/) { return {}; }
    static std::string SaveFilePanel(std::string_view /*title*/, std::string_view /*extension*/) { return {}; }

    /// Resets the local placement.
    static void SetGObjDefine(const Ref<SceneObject>& obj);
    static std::string GetTransformPath(const Ref<Transform>& trans);
    static void BindShadow(const Ref<SceneObject>& obj, const Ref<SceneObject>& shadow, float fHeight, float fSize);
};
