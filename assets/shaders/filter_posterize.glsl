// A poster: stronger colours, each channel cut to four flat levels.
in vec2 v_uv;
uniform sampler2D u_mainTex;
uniform vec4 u_color;
out vec4 fragColor;
void main() {
  vec3 c = texture(u_mainTex, v_uv).rgb;
  float y = dot(c, vec3(0.299, 0.587, 0.114));
  c = clamp(mix(vec3(y), c, 1.5), 0.0, 1.0);
  fragColor = vec4(floor(c * 3.999) / 3.0, 1.0) * u_color;
}
