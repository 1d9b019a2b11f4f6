// The shape of the guide's hole: a soft ellipse filling the widget, whatever its picture holds.
@shader Widget/GuideHole
@include Blended
@texture _MainTex white
// How much of the radius fades out at the rim.
@float _Softness 0.18

VARYING vec2 vUv;

@vertex
void main() {
    vUv = aUv;
    gl_Position = ToClip(WorldPosition(ObjectToWorld()));
}

@fragment
void main() {
    float distance = length(vUv * 2.0 - 1.0);
    oColor = vec4(1.0, 1.0, 1.0, 1.0 - smoothstep(1.0 - _Softness, 1.0, distance));
}
