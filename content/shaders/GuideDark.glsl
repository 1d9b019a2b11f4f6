// The guide's dark layer: its colour, except where the hole's picture lets the screen through.
@shader Widget/GuideDark
@include Blended
@color _Color 1 1 1 1
@texture _MainTex black

VARYING vec4 vColor;
VARYING vec2 vUv;

@vertex
void main() {
    vColor = aColor * _Color;
    vUv = Tiled(_MainTex_ST);
    gl_Position = ToClip(WorldPosition(ObjectToWorld()));
}

@fragment
void main() {
    oColor = vec4(vColor.rgb, vColor.a * (1.0 - texture(_MainTex, vUv).a));
}
