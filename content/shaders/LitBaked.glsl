// Scenery whose light was baked. Mid-grey in the map leaves the surface its colour.
@shader Lit/Baked
@color _Color 1 1 1 1
@texture _MainTex white
@texture _LightMap white

VARYING vec4 vColor;
VARYING vec3 vWorld;
VARYING vec4 vUvs;

@vertex
layout(location = 7) in vec2 aLightMapUv;

void main() {
    vWorld = WorldPosition(ObjectToWorld());
    vColor = aColor * _Color;
    vUvs = vec4(Tiled(_MainTex_ST), aLightMapUv * _LightMap_ST.xy + _LightMap_ST.zw);
    gl_Position = ToClip(vWorld);
}

@fragment
void main() {
    // The plain white that stands in for a missing map is no light to be doubled.
    float range = textureSize(_LightMap, 0).x > 1 ? 2.0 : 1.0;
    vec3 light = texture(_LightMap, vUvs.zw).rgb * range;
    oColor = vec4(Fogged(vColor.rgb * texture(_MainTex, vUvs.xy).rgb * light, vWorld), 1.0);
}
