// For shaders used with Graphics::Blit: the source arrives as _MainTex and covers the target.
@texture _MainTex white
@depthTest always
@depthWrite off
@cull off

VARYING vec2 vUv;

@vertex
void main() {
    vUv = Tiled(_MainTex_ST);
    gl_Position = vec4(aPosition.xy, 0.0, 1.0);
}
