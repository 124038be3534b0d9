// A symmetric face: the left half of the picture, and its mirror image on the right.
in vec2 v_uv;
uniform sampler2D u_mainTex;
uniform vec4 u_color;
out vec4 fragColor;
void main() {
  vec2 uv = vec2(0.5 - abs(v_uv.x - 0.5), v_uv.y);
  fragColor = vec4(texture(u_mainTex, uv).rgb, 1.0) * u_color;
}
