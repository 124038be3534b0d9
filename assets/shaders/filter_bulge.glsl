// A fish-eye bulge: magnified 2.5 times at its centre, easing smoothly back to
// plain at 0.6 of the shorter side, round at any texture shape. It sits a
// little above the middle, where a face framed by a portrait camera is.
in vec2 v_uv;
uniform sampler2D u_mainTex;
uniform vec2 u_texelSize;
uniform vec4 u_color;
out vec4 fragColor;
const vec2 kCentre = vec2(0.5, 0.65);
const float kRadius = 0.6;
const float kStrength = 0.6;  // magnification 1 / (1 - kStrength) at the centre
void main() {
  // Units of the shorter side, so that circles stay round.
  vec2 square = max(u_texelSize.x, u_texelSize.y) / u_texelSize;
  vec2 p = (v_uv - kCentre) * square;
  // Source radius x (1 - s (1 - x)^2): slope 1 and no seam at the rim.
  float rim = 1.0 - min(length(p) / kRadius, 1.0);
  p *= 1.0 - kStrength * rim * rim;
  fragColor = vec4(texture(u_mainTex, p / square + kCentre).rgb, 1.0) * u_color;
}
