// Sprites, pictures and text of the widget toolkit: unlit, unfogged and tinted by vertex colours.
@shader Widget/Transparent
@include Blended
@color _Color 1 1 1 1
@texture _MainTex white
// Left, bottom, right and top in the mesh's own units, and the width of the faded edge in x and y.
@vector _ClipRect -1e9 -1e9 1e9 1e9
@vector _ClipSoftness 0 0 0 0
// 1 takes all colour out.
@float _Grey 0

VARYING vec4 vColor;
VARYING vec2 vLocal;
VARYING vec2 vUv;

@vertex
void main() {
    vColor = aColor * _Color;
    vLocal = aPosition.xy;
    vUv = Tiled(_MainTex_ST);
    gl_Position = ToClip(WorldPosition(ObjectToWorld()));
}

@fragment
void main() {
    vec2 depth = min(vLocal - _ClipRect.xy, _ClipRect.zw - vLocal);
    vec2 inside = clamp(depth / max(_ClipSoftness.xy, 1e-4), 0.0, 1.0);
    oColor = vColor * texture(_MainTex, vUv);
    oColor.rgb = mix(oColor.rgb, vec3(Luminance(oColor.rgb)), _Grey);
    oColor.a *= min(inside.x, inside.y);
}
