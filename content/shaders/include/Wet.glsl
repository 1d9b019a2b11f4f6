// A sheen, puddles and ripples, as strong as _RainStep. The two maps hold slopes in red and green.
@include WeatherSurface
@float _RainStep 0
@variant RAINING _RainStep
@float _WaveSize 1
@texture _WaveBumpMap clear
@texture _WaterBumpMap clear

@fragment
const float kRippleTile = 3.5;
const float kRippleReach = 22.0;

vec2 Slope(sampler2D map, vec2 at) {
    vec4 texel = textureLod(map, fract(at), 0.0);
    return (texel.rg * 2.0 - 1.0) * texel.a;
}

// `shininess` runs from 0, a broad highlight, to 1.
vec3 WetColor(float gloss, float shininess) {
    vec3 color = LitColor().rgb;
#ifndef RAINING
    return color;
#else
    vec3 normal = FacetNormal();
    if (_RainStep <= 0.0) {
        return color;
    }
    float level = smoothstep(0.93, 0.99, normal.y);
    float puddle = level * smoothstep(0.0, 0.12, Noise(vWorld.xz * 0.4) - 1.0 + _RainStep * 0.5);
    float near = max(1.0 - distance(vWorld, uEye.xyz) / kRippleReach, 0.0);
    vec2 place = vWorld.xz / (kRippleTile * _WaveSize);
    vec2 rings = Slope(_WaveBumpMap, place) * near * level * mix(0.45, 1.0, puddle);
    vec2 slope = rings * 0.4 + Slope(_WaterBumpMap, place) * near * 0.1;
    normal = normalize(normal + vec3(slope.x, 0.0, slope.y));

    vec3 toEye = normalize(uEye.xyz - vWorld);
    float glancing = 1.0 - max(dot(normal, toEye), 0.0);
    float highlight = pow(max(dot(normal, normalize(toEye + uLightDirection.xyz)), 0.0), 8.0 + shininess * 120.0);
    float strength = gloss * _RainStep * (1.0 - FogAmount(vWorld));
    color *= 1.0 - 0.22 * puddle * strength;
    color = mix(color, uFogColor.rgb, glancing * glancing * mix(0.15, 0.9, puddle) * strength);
    return color + (uLightColor.rgb * highlight * mix(0.15, 0.5, puddle) + length(rings) * 0.6) * strength;
#endif
}
