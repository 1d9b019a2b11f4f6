@shader Hidden/Copy
@include Blit

@fragment
void main() { oColor = texture(_MainTex, vUv); }
