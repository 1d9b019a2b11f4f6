// A layer of cloud on a unit square. It is clear when _DisFade is 1, and closes as that falls.
@shader Weather/Clouds
@include Blended
@include Noise
@color _Color 0.8 0.82 0.86 1
@float _DisFade 1

VARYING vec2 vPlace;

@vertex
void main() {
    vPlace = aPosition.xy;
    gl_Position = ToClip(WorldPosition(ObjectToWorld()));
}

@fragment
void main() {
    vec2 place = vPlace * 14.0 - uEye.w * vec2(0.2, 0.1);
    float density = Noise(place) * 0.65 + Noise(place * 2.7) * 0.35;
    float rim = 1.0 - smoothstep(0.3, 0.5, length(vPlace));
    oColor = vec4(_Color.rgb, _Color.a * rim * smoothstep(0.0, 0.25, density - _DisFade * 1.2 + 0.2));
}
