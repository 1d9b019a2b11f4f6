// A floor of the rain, with one terrain layer.
@shader Weather/WetGround
@include Wet
@float _V_T2M_Splat1_Glossiness 0
@float _V_T2M_Splat1_Shininess 0

@fragment
void main() { oColor = vec4(WetColor(_V_T2M_Splat1_Glossiness, _V_T2M_Splat1_Shininess), 1.0); }
