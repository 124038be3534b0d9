// A full 3 x 3 emboss kernel, tinted: the picture as if pressed into metal.
in vec2 v_uv;
uniform sampler2D u_mainTex;
uniform vec2 u_texelSize;
uniform vec4 u_color;
out vec4 fragColor;
const float kernel[9] = float[9](-2.0, -1.0, 0.0, -1.0, 1.0, 1.0, 0.0, 1.0, 2.0);
void main() {
  vec3 sum = vec3(0.0);
  for (int i = 0; i < 9; ++i) {
    vec2 offset = vec2(float(i % 3 - 1), float(i / 3 - 1)) * u_texelSize;
    sum += kernel[i] * texture(u_mainTex, v_uv + offset).rgb;
  }
  float y = dot(sum, vec3(0.299, 0.587, 0.114));
  fragColor = vec4(clamp(vec3(y) * vec3(1.0, 0.95, 0.85), 0.0, 1.0), 1.0) * u_color;
}
