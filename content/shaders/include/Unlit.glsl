// Vertex colour times tint times texture. The including shader declares _MainTex, and may define
// ADDITIVE (fog dims it rather than tinting it), SOLID (alpha is ignored) and AREA_CLIP.
@color _Color 1 1 1 1

VARYING vec4 vColor;
VARYING vec3 vWorld;
VARYING vec2 vUv;

@vertex
void main() {
    vWorld = WorldPosition(ObjectToWorld());
    vColor = aColor * _Color;
    vUv = Tiled(_MainTex_ST);
    gl_Position = ToClip(vWorld);
}

@fragment
void main() {
    oColor = vColor * texture(_MainTex, vUv);
#ifdef ADDITIVE
    oColor.a *= 1.0 - FogAmount(vWorld);
#else
    oColor.rgb = Fogged(oColor.rgb, vWorld);
#endif
#ifdef SOLID
    oColor.a = 1.0;
#endif
#ifdef AREA_CLIP
    vec2 inside = step(_Area.xy, vWorld.xy) * step(vWorld.xy, _Area.zw);
    oColor.a *= inside.x * inside.y;
#endif
}
