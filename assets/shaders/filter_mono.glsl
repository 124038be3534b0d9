// Black and white: luminance with a little contrast.
in vec2 v_uv;
uniform sampler2D u_mainTex;
uniform vec4 u_color;
out vec4 fragColor;
void main() {
  vec3 c = texture(u_mainTex, v_uv).rgb;
  float y = dot(c, vec3(0.299, 0.587, 0.114));
  y = clamp((y - 0.5) * 1.2 + 0.5, 0.0, 1.0);
  fragColor = vec4(vec3(y), 1.0) * u_color;
}
