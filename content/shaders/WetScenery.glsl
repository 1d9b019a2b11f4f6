// Scenery that a RainAnimator wets. The rain knows its surfaces by this name.
@shader VORN/Weather/Rain/Rain Bumped Specular
@include Wet
@float _GlossValue 0
@float _Shininess 0.5

@fragment
void main() { oColor = vec4(WetColor(_GlossValue, _Shininess), 1.0); }
