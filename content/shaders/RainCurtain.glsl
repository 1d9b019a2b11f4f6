// Falling rain, in three depths: streaks on a plane one unit from the camera, each a triangle from its head to its tail
// whose corners share the place of its head at time 0 (aUv) and its length (behind the plane, -aPosition.z), and whose
// colour is its depth's strength.
// Each falls along kSlant at a speed in proportion to its length, and comes round again above in another column of its
// band. Black leaves no trace. The art generator writes the streaks with constants of the same names, which must match
// these.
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
// Heads lie within these bounds across the slant and up, and come round within them: a middle band as wide as a window
// of 2:1 shows at 60 degrees, and one beside it on either side, each drawn by a renderer of its own, as far as a window
// of 32:9 shows.
const float kMiddle = 1.2;
const vec2 kReach = vec2(2.2, 0.8);
const float kSpeedPerLength = 7.0 / 0.55;

void main() {
    float streak = -aPosition.z;
    vec2 fromHead = aPosition.xy - aUv;
    float fall = aUv.y + kReach.y - streak * kSpeedPerLength * uEye.w;
    float rounds = floor(fall / (2.0 * kReach.y));
    float height = fall - rounds * 2.0 * kReach.y - kReach.y;
    // The band that the streak lies in, from its place at time 0; each time round it moves across by a share of its
    // band that never repeats.
    float home = aUv.x - kSlant * aUv.y;
    float side = step(kMiddle, abs(home)) * sign(home);
    float low = mix(-kMiddle, mix(-kReach.x, kMiddle, step(0.0, side)), abs(side));
    float width = mix(2.0 * kMiddle, kReach.x - kMiddle, abs(side));
    float across = mod(home - low + rounds * 0.618034 * width, width) + low;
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
