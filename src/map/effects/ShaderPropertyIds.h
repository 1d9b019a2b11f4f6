/*
 * Gives C++ code compile-time Symbol constants for shader property names, so that callers pass a
 * constant instead of repeating a string. A constant is normally the property name with "Id"
 * added, and the text on the right is what has to match the shader. The struct holds no state and
 * needs no instance; AutoLoadObjectByPosition, for example, writes its fade through one of these
 * constants.
 */
#pragma once

#include "base/Symbol.h"

/// The shader properties that weather, water and scenery set in every frame.
struct ShaderPropertyIds {
    static constexpr Symbol _BumpMapId = "_BumpMap";
    static constexpr Symbol _StreakMapId = "_StreakMap";
    // The splat constants come in pairs, glossiness and shininess, for the numbers 1 to 4.
    static constexpr Symbol _V_T2M_Splat1_GlossinessId = "_V_T2M_Splat1_Glossiness";
    static constexpr Symbol _V_T2M_Splat1_ShininessId = "_V_T2M_Splat1_Shininess";
    static constexpr Symbol _V_T2M_Splat2_GlossinessId = "_V_T2M_Splat2_Glossiness";
    static constexpr Symbol _V_T2M_Splat2_ShininessId = "_V_T2M_Splat2_Shininess";
    static constexpr Symbol _V_T2M_Splat3_GlossinessId = "_V_T2M_Splat3_Glossiness";
    static constexpr Symbol _V_T2M_Splat3_ShininessId = "_V_T2M_Splat3_Shininess";
    static constexpr Symbol _V_T2M_Splat4_GlossinessId = "_V_T2M_Splat4_Glossiness";
    static constexpr Symbol _V_T2M_Splat4_ShininessId = "_V_T2M_Splat4_Shininess";
    static constexpr Symbol _WaveIntensityId = "_WaveIntensity";
    static constexpr Symbol _MetallicId = "_Metallic";
    static constexpr Symbol _SmoothnessId = "_Smoothness";
    static constexpr Symbol _ShininessId = "_Shininess";
    static constexpr Symbol _ColorId = "_Color";
    static constexpr Symbol _OneEdgeColorId = "_OneEdgeColor";
    static constexpr Symbol _SecondEdgeColorId = "_SecondEdgeColor";
    static constexpr Symbol _OneColorId = "_OneColor";
    static constexpr Symbol _SecondColorId = "_SecondColor";
    static constexpr Symbol _DisFadeId = "_DisFade";
    // AutoLoadObjectByPosition moves this between 0 for hidden and 1 for fully shown.
    static constexpr Symbol _FadeId = "_Fade";
    static constexpr Symbol _USpeedId = "_USpeed";
    static constexpr Symbol _VSpeedId = "_VSpeed";
    static constexpr Symbol _MainTexId = "_MainTex";
    static constexpr Symbol _Rain2SunSmoothnessId = "_Rain2SunSmoothness";
    static constexpr Symbol _ShadowTexId = "_ShadowTex";
    static constexpr Symbol _ReflectionTexId = "_ReflectionTex";
    // Breaks the naming pattern: the property is "_GlossValue", not "_Gloss".
    static constexpr Symbol _GlossId = "_GlossValue";
    static constexpr Symbol _WaveSizeId = "_WaveSize";
    static constexpr Symbol _WaterBumpMapId = "_WaterBumpMap";
    static constexpr Symbol _WaveBumpMapId = "_WaveBumpMap";
    static constexpr Symbol _RainStepId = "_RainStep";
};
