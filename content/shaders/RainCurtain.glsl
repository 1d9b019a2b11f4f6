// Falling rain, in three depths: streaks on a plane one unit from the camera, each a quad whose corners share the place
// of its head at time 0 (aUv) and its length (aPosition.z), and whose colour is its depth's strength. Each falls along
// kSlant at a speed in proportion to its length, and comes round again above in another column. Black leaves no trace.
// The art generator writes the streaks with constants of the same names, which must match these.
@shader Weather/RainCurtain
@include Glowing
@depthTest always
@color _Color 0 0 0 1

// x: across the streak, from -1 to 1; y: from its head (0) to its tail (1).
VARYING vec2 vStreak;
VARYING float vStrength;

@vertex
const float kSlant = 0.12;
const float kHalfWidth = 0.0019;
// Heads lie within these bounds across the slant and up, and come round within them.
const vec2 kReach = vec2(1.2, 0.8);
const float kSpeedPerLength = 7.0 / 0.55;
// How far a streak moves across each time it comes round: a share of the width that never repeats.
const float kHop = 0.618034 * 2.0 * kReach.x;

void main() {
    float streak = aPosition.z;
    vec2 fromHead = aPosition.xy - aUv;
    float fall = aUv.y + kReach.y - streak * kSpeedPerLength * uEye.w;
    float rounds = floor(fall / (2.0 * kReach.y));
    float height = fall - rounds * 2.0 * kReach.y - kReach.y;
    float across = mod(aUv.x - kSlant * aUv.y + kReach.x + rounds * kHop, 2.0 * kReach.x) - kReach.x;
    vec2 place = vec2(across + kSlant * height, height) + fromHead;
    vStreak = vec2((fromHead.x - kSlant * fromHead.y) / kHalfWidth, fromHead.y / streak);
    vStrength = aColor.r;
    gl_Position = ToClip(ObjectToWorld() * vec4(place, 0.0, 1.0));
}

@fragment
void main() {
    float thin = 1.0 - smoothstep(0.0, 1.0, abs(vStreak.x));
    oColor = vec4(_Color.rgb * vStrength * thin * (1.0 - smoothstep(0.0, 1.0, vStreak.y)), 1.0);
}
