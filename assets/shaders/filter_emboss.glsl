// A full 3 x 3 emboss kernel, tinted: the picture as if pressed into metal.
// The kernel (bottom row first: -2 -1 0 / -1 1 1 / 0 1 2) in five reads:
// with bilinear filtering, as camera pictures have, a read at a texel's
// corner is the mean of the four texels around it (exact at texel centres,
// a little smoother between them).
in vec2 v_uv;
uniform sampler2D u_mainTex;
uniform vec2 u_texelSize;
uniform vec4 u_color;
out vec4 fragColor;
vec3 at(vec2 offset) {
  return texture(u_mainTex, v_uv + offset * u_texelSize).rgb;
}
void main() {
  vec3 sum = 4.0 * (at(vec2(0.5)) - at(vec2(-0.5))) + at(vec2(1.0)) - at(vec2(-1.0)) + at(vec2(0.0));
  float y = dot(sum, vec3(0.299, 0.587, 0.114));
  fragColor = vec4(clamp(vec3(y) * vec3(1.0, 0.95, 0.85), 0.0, 1.0), 1.0) * u_color;
}
