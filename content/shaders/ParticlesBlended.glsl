@shader Particles/Blended
@texture _MainTex dot
@include Blended
@include Unlit
