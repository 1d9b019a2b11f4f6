@shader Unlit/Transparent
@texture _MainTex white
@include Blended
@include Unlit
