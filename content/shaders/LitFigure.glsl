// Characters: a rim of sky light lifts them off the ground, and _AlphaScale dissolves them without sorting.
@shader Lit/Figure
@float _AlphaScale 1
// A figure that may be cut away cannot have its hidden pixels passed over before they are coloured.
@variant DISSOLVING _AlphaScale
#define RIM_LIGHT 0.25
@include Lit

@fragment
void main() {
#ifdef DISSOLVING
    float noise = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
    if (noise >= _AlphaScale) {
        discard;
    }
#endif
    oColor = vec4(LitColor().rgb, 1.0);
}
