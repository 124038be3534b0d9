// A 3 x 3 sharpening kernel over the camera picture.
in vec2 v_uv;
uniform sampler2D u_mainTex;
uniform vec2 u_texelSize;
uniform vec4 u_color;
out vec4 fragColor;
void main() {
  vec3 sum = 5.0 * texture(u_mainTex, v_uv).rgb;
  sum -= texture(u_mainTex, v_uv + vec2(u_texelSize.x, 0.0)).rgb;
  sum -= texture(u_mainTex, v_uv - vec2(u_texelSize.x, 0.0)).rgb;
  sum -= texture(u_mainTex, v_uv + vec2(0.0, u_texelSize.y)).rgb;
  sum -= texture(u_mainTex, v_uv - vec2(0.0, u_texelSize.y)).rgb;
  fragColor = vec4(clamp(sum, 0.0, 1.0), 1.0) * u_color;
}
