// Adds its light to what lies behind it.
@include Blended
@blend additive
#define ADDITIVE
