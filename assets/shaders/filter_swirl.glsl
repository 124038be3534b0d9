// A whirlpool: the middle of the picture turned up to 2 radians at the centre,
// easing to none at half the shorter side, round at any texture shape.
in vec2 v_uv;
uniform sampler2D u_mainTex;
uniform vec2 u_texelSize;
uniform vec4 u_color;
out vec4 fragColor;
const float kRadius = 0.5;
const float kTurn = 2.0;
void main() {
  // Units of the shorter side, so that circles stay round.
  vec2 square = max(u_texelSize.x, u_texelSize.y) / u_texelSize;
  vec2 p = (v_uv - 0.5) * square;
  float falloff = max(1.0 - length(p) / kRadius, 0.0);
  float angle = kTurn * falloff * falloff;
  p = mat2(cos(angle), sin(angle), -sin(angle), cos(angle)) * p;
  fragColor = vec4(texture(u_mainTex, p / square + 0.5).rgb, 1.0) * u_color;
}
