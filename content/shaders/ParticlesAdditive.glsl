@shader Particles/Additive
@texture _MainTex dot
@include Glowing
@include Unlit
