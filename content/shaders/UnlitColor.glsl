@shader Unlit/Color
@texture _MainTex white
#define SOLID
@include Unlit
