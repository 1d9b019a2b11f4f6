// Flakes that whirl past, in three depths and three bands across: models/Snow.glb has a small triangle round each,
// which this moves.
// Each corner's uv is its flake's middle, and its corners lie twice the flake's reach from there. A unit of the mesh
// spans kSheetSpan units of the plane one unit from the camera, in which the depths are laid out. Black leaves no trace.
@shader Weather/SnowCurtain
@include Glowing
@depthTest always
@color _Color 0 0 0 1

VARYING vec2 vAcross;
VARYING vec3 vStrength;

@vertex
const float kSheetSpan = 4.0;
// As in the art: the window of the plane that the middle band's flakes wrap round in, how wide a band beside it is at
// least, and a flake's reach in its cell. Each band is drawn by a renderer of its own.
const vec2 kWindow = vec2(2.5, 1.4);
const float kSideWidth = 0.9;
const float kReach = 0.1;

void main() {
    vec2 middle = aUv * kSheetSpan;
    vec2 corner = aPosition.xy * kSheetSpan - middle;
    // A flake's reach is a share of its depth's cell, and a depth falls, drifts and sways by so many of its cells a
    // second: the nearer, the larger its cells.
    float cell = length(corner) / (2.0 * kReach);
    float time = uEye.w;
    vec2 period = ceil(kWindow / cell) * cell;
    // Each flake comes round within its band, which its place at time 0 tells.
    float side = step(period.x * 0.5, abs(middle.x)) * sign(middle.x);
    float sideWidth = ceil(kSideWidth / cell) * cell;
    float low = mix(-period.x * 0.5, mix(-period.x * 0.5 - sideWidth, period.x * 0.5, step(0.0, side)), abs(side));
    vec2 low2 = vec2(low, -period.y * 0.5);
    vec2 span = vec2(mix(period.x, sideWidth, abs(side)), period.y);
    vec2 place = mod(middle + vec2(1.3, -2.4) * cell * time - low2, span) + low2;
    // Each depth sways in a phase of its own.
    place.x -= 0.4 * cell * sin(time + place.y * 5.0 + 1.0 / cell);
    vAcross = corner / (kReach * cell);
    vStrength = aColor.rgb;
    gl_Position = ToClip(ObjectToWorld() * vec4((place + corner) / kSheetSpan, 0.0, 1.0));
}

@fragment
void main() {
    // Round and soft: full out to a third of its reach.
    float glow = 1.0 - smoothstep(0.09, 1.0, dot(vAcross, vAcross));
    oColor = vec4(_Color.rgb * vStrength * glow, 1.0);
}
