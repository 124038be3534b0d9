// A chromatic split, as through a cheap lens: red and blue pulled apart
// sideways and away from the centre, more towards the edges.
in vec2 v_uv;
uniform sampler2D u_mainTex;
uniform vec4 u_color;
out vec4 fragColor;
void main() {
  vec2 offset = vec2(0.008, 0.0) + (v_uv - 0.5) * 0.03;
  float r = texture(u_mainTex, v_uv + offset).r;
  float g = texture(u_mainTex, v_uv).g;
  float b = texture(u_mainTex, v_uv - offset).b;
  fragColor = vec4(r, g, b, 1.0) * u_color;
}
