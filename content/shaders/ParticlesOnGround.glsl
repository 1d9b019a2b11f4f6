// Marks that lie on the ground. They are drawn a little above it, to clear roads and paving, which have no colliders.
@shader Particles/OnGround
@include Blended
@queue 2700
@texture _MainTex white
@float _Lift 0.05

VARYING vec4 vColor;
VARYING vec3 vWorld;
VARYING vec2 vUv;

@vertex
void main() {
    vWorld = WorldPosition(ObjectToWorld()) + vec3(0.0, _Lift, 0.0);
    vColor = aColor;
    vUv = aUv;
    gl_Position = ToClip(vWorld);
}

@fragment
void main() {
    oColor = vColor * texture(_MainTex, vUv);
    oColor.rgb = Fogged(oColor.rgb, vWorld);
}
