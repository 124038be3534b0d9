// A comic drawing: cel shading (the brightness cut to four bands, the hue
// kept, so skin stays skin) inked black where the Sobel gradient of the
// luminance is steep. Five texture reads: with bilinear filtering, as camera
// pictures have, a read at a texel's corner is the mean of the four texels
// around it, so the four corners give the 3 x 3 Sobel kernels (divided by 4),
// exactly at texel centres and a little smoother between them.
in vec2 v_uv;
uniform sampler2D u_mainTex;
uniform vec2 u_texelSize;
uniform vec4 u_color;
out vec4 fragColor;
float luminanceAt(vec2 corner) {
  return dot(texture(u_mainTex, v_uv + 0.5 * corner * u_texelSize).rgb,
             vec3(0.299, 0.587, 0.114));
}
void main() {
  float topLeft = luminanceAt(vec2(-1.0, 1.0)), topRight = luminanceAt(vec2(1.0, 1.0));
  float bottomLeft = luminanceAt(vec2(-1.0, -1.0)), bottomRight = luminanceAt(vec2(1.0, -1.0));
  vec2 gradient = 4.0 * vec2(topRight + bottomRight - topLeft - bottomLeft,
                             topLeft + topRight - bottomLeft - bottomRight);
  float ink = smoothstep(0.2, 0.5, length(gradient));
  vec3 c = texture(u_mainTex, v_uv).rgb;
  float y = dot(c, vec3(0.299, 0.587, 0.114));
  float band = (floor(min(y, 0.999) * 4.0) + 0.5) / 4.0;
  c = clamp(mix(vec3(y), c, 1.3) * band / max(y, 0.02), 0.0, 1.0);
  fragColor = vec4(c * (1.0 - ink), 1.0) * u_color;
}
