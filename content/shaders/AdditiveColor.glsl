// The flash of a figure that is hit, drawn over its own material. _Rim runs from 1 down to 0.
@shader MyShader/AdditiveColor
@include Glowing
@cull back
@color _Color 1 0.85 0.7 1
@texture _MainTex white
@float _Rim 1

VARYING float vGlow;
VARYING vec2 vUv;

@vertex
void main() {
    mat4x3 toWorld = ObjectToWorld();
    vec3 world = WorldPosition(toWorld);
    vGlow = _Rim * (1.0 - 0.65 * max(dot(WorldNormal(toWorld), normalize(uEye.xyz - world)), 0.0));
    vUv = Tiled(_MainTex_ST);
    gl_Position = ToClip(world);
}

@fragment
void main() { oColor = vec4(_Color.rgb, _Color.a * vGlow * texture(_MainTex, vUv).a); }
