// Flattens the mesh along _ShadowProjDir onto _ShadowPlane (normal, distance from the origin).
@queue 2600
@blend alpha
@depthWrite off
@cull off
@offset -1 -2
// Overlapping limbs must darken the ground once only.
@stencil notEqual 2 replace
@texture _ShadowTex white
// Most figures are coloured by their vertices alone: their shadows then look at no picture for the holes in it.
@variant CUTOUT _ShadowTex
@vector _WorldPos 0 0 0 0
@vector _ShadowProjDir 0.4 -0.8 0.4 0
@vector _ShadowPlane 0 1 0 0
@vector _ShadowFadeParams 1 0.9 0.8 0.7

VARYING vec3 vWorld;
VARYING vec2 vUv;
VARYING float vHeight;
// What the fog leaves of the shadow: it changes too little across a figure's triangle to be worked out for each pixel.
VARYING float vClear;

@vertex
void main() {
    vec3 world = WorldPosition(ObjectToWorld());
    float height = dot(_ShadowPlane.xyz, world) - _ShadowPlane.w;
    float descent = max(-dot(_ShadowPlane.xyz, _ShadowProjDir.xyz), 0.2);
    vWorld = world + _ShadowProjDir.xyz * (height / descent) + _ShadowPlane.xyz * 0.02;
    vUv = aUv;
    vHeight = height;
    vClear = 1.0 - FogAmount(vWorld);
    gl_Position = ToClip(vWorld);
}

@fragment
void main() {
    // What has sunk into the ground casts nothing.
    if (vHeight < -0.1) {
        discard;
    }
#ifdef CUTOUT
    if (texture(_ShadowTex, vUv).a < 0.5) {
        discard;
    }
#endif
    float fade = mix(_ShadowFadeParams.x, 0.3, clamp(distance(vWorld, _WorldPos.xyz) / 4.0, 0.0, 1.0));
    oColor = vec4(0.04, 0.06, 0.12, 0.55 * _ShadowFadeParams.w * fade * vClear);
}
