// A kaleidoscope: the 60-degree wedge above the centre of the picture,
// mirrored around it six times, round at any texture shape.
in vec2 v_uv;
uniform sampler2D u_mainTex;
uniform vec2 u_texelSize;
uniform vec4 u_color;
out vec4 fragColor;
const float kWedge = 1.04719755;  // pi / 3
const float kReach = 0.7;         // keeps the corners' samples inside the picture
void main() {
  // Units of the shorter side, so that the wedges are equal.
  vec2 square = max(u_texelSize.x, u_texelSize.y) / u_texelSize;
  vec2 p = (v_uv - 0.5) * square;
  float angle = abs(mod(atan(p.y, p.x), 2.0 * kWedge) - kWedge) + 1.57079633 - 0.5 * kWedge;
  vec2 source = kReach * length(p) * vec2(cos(angle), sin(angle));
  fragColor = vec4(texture(u_mainTex, source / square + 0.5).rgb, 1.0) * u_color;
}
