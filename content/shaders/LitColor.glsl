// Solid scenery.
@shader Lit/Color
@include Lit

@fragment
void main() { oColor = vec4(LitColor().rgb, 1.0); }
