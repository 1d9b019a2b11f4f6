// Water, glass and other lit things that can be seen through.
@shader Lit/Transparent
@include Blended
@cull back
@include Lit

@fragment
void main() { oColor = LitColor(); }
