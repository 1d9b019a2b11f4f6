@shader Particles/AdditiveClip
@texture _MainTex dot
@include Glowing
@include AreaClip
@include Unlit
