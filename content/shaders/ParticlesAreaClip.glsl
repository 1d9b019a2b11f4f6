@shader Ombra/Particles Additive Area Clip
@texture _MainTex dot
@include Glowing
@include AreaClip
@include Unlit
