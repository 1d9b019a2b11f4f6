@shader Particles/BlendedClip
@texture _MainTex dot
@include Blended
@include AreaClip
@include Unlit
