// What the engine gives every shader. It is included before the shader's own text.

// The layout matches ViewUniforms in the engine.
layout(std140) uniform View {
    mat4 uWorldToClip;
    mat4 uClipToWorld;
    mat4 uWorldToShadow;
    vec4 uEye;       // xyz: position, w: seconds since start
    vec4 uFogColor;  // a: 1 with fog, 0 without
    vec4 uFogRange;  // x: start, y: 1 / (end - start)
    vec4 uAmbientSky;
    vec4 uAmbientGround;
};
uniform vec4 uLightDirection;  // xyz: towards the light, w: strength of its shadows on this object
uniform vec4 uLightColor;

float FogAmount(vec3 world) {
    return uFogColor.a * clamp((distance(world, uEye.xyz) - uFogRange.x) * uFogRange.y, 0.0, 1.0);
}

vec3 Fogged(vec3 color, vec3 world) { return mix(color, uFogColor.rgb, FogAmount(world)); }

float Luminance(vec3 color) { return dot(color, vec3(0.299, 0.587, 0.114)); }

@vertex
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 aTangent;

// Extra passes must land on exactly the depths of the first.
invariant gl_Position;

#ifdef SKINNED
layout(location = 5) in uvec4 aBones;
layout(location = 6) in vec4 aWeights;
// Each instance's row holds the top three rows of each of its bones' matrices, one texel a row.
uniform highp sampler2D uPalettes;
// The row of each instance, four to a vector: as many as one draw takes.
uniform ivec4 uInstanceRows[64];
uniform vec4 uWeightMask;

mat3x4 Bone(uint bone) {
    int first = int(bone) * 3;
    int row = uInstanceRows[gl_InstanceID / 4][gl_InstanceID % 4];
    return mat3x4(texelFetch(uPalettes, ivec2(first, row), 0),
                  texelFetch(uPalettes, ivec2(first + 1, row), 0),
                  texelFetch(uPalettes, ivec2(first + 2, row), 0));
}

mat4x3 ObjectToWorld() {
    vec4 weights = aWeights * uWeightMask;
    weights /= max(dot(weights, vec4(1.0)), 1e-6);
    mat3x4 rows = Bone(aBones.x) * weights.x;
    if (weights.x < 1.0) {
        rows += Bone(aBones.y) * weights.y + Bone(aBones.z) * weights.z + Bone(aBones.w) * weights.w;
    }
    return transpose(rows);
}
#else
uniform mat4 uObjectToWorld;

mat4x3 ObjectToWorld() { return mat4x3(uObjectToWorld); }
#endif

vec3 WorldPosition(mat4x3 toWorld) { return toWorld * vec4(aPosition, 1.0); }

// Cofactors keep normals upright under uneven scale, without an inverse.
vec3 WorldNormal(mat4x3 toWorld) {
    mat3 cofactors = mat3(cross(toWorld[1], toWorld[2]), cross(toWorld[2], toWorld[0]), cross(toWorld[0], toWorld[1]));
    return normalize(cofactors * aNormal * sign(dot(cofactors[0], toWorld[0])));
}

vec4 ToClip(vec3 world) { return uWorldToClip * vec4(world, 1.0); }

vec2 Tiled(vec4 scaleAndOffset) { return aUv * scaleAndOffset.xy + scaleAndOffset.zw; }

@fragment
out vec4 oColor;
