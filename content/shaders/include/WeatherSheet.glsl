// A unit square before the camera, scaled to be kSheetSpan times as wide as it is far. Black leaves no trace.
// The including shader defines Pattern, whose argument is the place on a plane one unit from the camera.
@include Glowing
@include Noise
@depthTest always
@color _Color 0 0 0 1

VARYING vec2 vPlace;

@vertex
const float kSheetSpan = 4.0;

void main() {
    vPlace = aPosition.xy * kSheetSpan;
    gl_Position = ToClip(WorldPosition(ObjectToWorld()));
}

@fragment
float Pattern(vec2 place, float time);

void main() { oColor = vec4(_Color.rgb * Pattern(vPlace, uEye.w), 1.0); }
