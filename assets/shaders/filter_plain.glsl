// The camera picture as it is.
in vec2 v_uv;
uniform sampler2D u_mainTex;
uniform vec4 u_color;
out vec4 fragColor;
void main() {
  fragColor = vec4(texture(u_mainTex, v_uv).rgb, 1.0) * u_color;
}
