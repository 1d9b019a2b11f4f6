// Sprites, pictures and text of the widget toolkit: unlit, unfogged and tinted by vertex colours.
@shader Widget/Transparent
@include Blended
@color _Color 1 1 1 1
@texture _MainTex white
// Left, bottom, right and top in the mesh's own units, and the width of the faded edge in x and y.
// Most panels clip nothing and take no colour out, and a processor that draws would pay for that math at every pixel.
@vector _ClipRect -1e9 -1e9 1e9 1e9
@variant CLIPPED _ClipRect
@vector _ClipSoftness 0 0 0 0
// 1 takes all colour out.
@float _Grey 0
@variant GREY _Grey

VARYING vec4 vColor;
#ifdef CLIPPED
VARYING vec2 vLocal;
#endif
VARYING vec2 vUv;

@vertex
void main() {
    vColor = aColor * _Color;
#ifdef CLIPPED
    vLocal = aPosition.xy;
#endif
    vUv = Tiled(_MainTex_ST);
    gl_Position = ToClip(WorldPosition(ObjectToWorld()));
}

@fragment
void main() {
    oColor = vColor * texture(_MainTex, vUv);
#ifdef GREY
    oColor.rgb = mix(oColor.rgb, vec3(Luminance(oColor.rgb)), _Grey);
#endif
#ifdef CLIPPED
    vec2 depth = min(vLocal - _ClipRect.xy, _ClipRect.zw - vLocal);
    vec2 inside = clamp(depth / max(_ClipSoftness.xy, 1e-4), 0.0, 1.0);
    oColor.a *= min(inside.x, inside.y);
#endif
}
