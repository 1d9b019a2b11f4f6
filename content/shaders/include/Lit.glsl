// Vertex colours under one directional light, light from the sky and the ground, shadows and fog.
@color _Color 1 1 1 1
@color _Emission 0 0 0 0
@texture _MainTex white
// Most of the world is coloured by its vertices alone, and a look at a plain white picture costs a processor that
// draws as much as any other.
@variant TEXTURED _MainTex

VARYING vec4 vShade;
VARYING vec3 vSunlit;
VARYING vec3 vWorld;
VARYING vec3 vShadow;
VARYING vec2 vUv;

@vertex
// How far a surface is lifted before it looks for its shadow, so that it does not shade itself.
const float kShadowLift = 0.07;

void main() {
    mat4x3 toWorld = ObjectToWorld();
    vec3 normal = WorldNormal(toWorld);
    vec4 albedo = aColor * _Color;
    vWorld = WorldPosition(toWorld);
    vShade = vec4(albedo.rgb * mix(uAmbientGround.rgb, uAmbientSky.rgb, normal.y * 0.5 + 0.5), albedo.a);
#ifdef RIM_LIGHT
    float rim = 1.0 - max(dot(normal, normalize(uEye.xyz - vWorld)), 0.0);
    vShade.rgb += uAmbientSky.rgb * (rim * rim * rim * RIM_LIGHT);
#endif
    vSunlit = albedo.rgb * uLightColor.rgb * max(dot(normal, uLightDirection.xyz), 0.0);
    vShadow = (uWorldToShadow * vec4(vWorld + normal * kShadowLift, 1.0)).xyz;
    vUv = Tiled(_MainTex_ST);
    gl_Position = ToClip(vWorld);
}

@fragment
uniform highp sampler2DShadow uShadowMap;

float Sunlight() {
    if (uLightDirection.w == 0.0) {
        return 1.0;
    }
    vec2 fromCenter = abs(vShadow.xy * 2.0 - 1.0);
    float reach = clamp((1.0 - max(fromCenter.x, fromCenter.y)) * 8.0, 0.0, 1.0);
#ifdef SOFT_SHADOWS
    // Four looks on a tilted square soften the steps of the map.
    vec2 tap = vec2(0.9, 0.4) / vec2(textureSize(uShadowMap, 0));
    vec2 across = vec2(-tap.y, tap.x);
    float lit = textureLod(uShadowMap, vShadow + vec3(tap, 0.0), 0.0);
    lit += textureLod(uShadowMap, vShadow - vec3(tap, 0.0), 0.0);
    lit += textureLod(uShadowMap, vShadow + vec3(across, 0.0), 0.0);
    lit += textureLod(uShadowMap, vShadow - vec3(across, 0.0), 0.0);
    lit *= 0.25;
#else
    // Hard shadows take one look, in the middle. Written without a loop: a processor that draws pays for a loop at
    // every pixel, about a tenth of a crowded frame.
    float lit = textureLod(uShadowMap, vShadow, 0.0);
#endif
    return mix(1.0, lit, uLightDirection.w * reach);
}

vec4 LitColor() {
    vec4 color = vec4(vShade.rgb + vSunlit * Sunlight(), vShade.a);
#ifdef TEXTURED
    color *= texture(_MainTex, vUv);
#endif
    return vec4(Fogged(color.rgb + _Emission.rgb, vWorld), color.a);
}
