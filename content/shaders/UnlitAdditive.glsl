@shader Unlit/Additive
@texture _MainTex white
@include Glowing
@include Unlit
