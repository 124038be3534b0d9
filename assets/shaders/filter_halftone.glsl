// A colour halftone print: dots on a grid turned 45 degrees, 80 across the
// picture at any texture size, each in a deeper ink of the colour under its
// centre and the larger the darker that colour is, on white paper.
in vec2 v_uv;
uniform sampler2D u_mainTex;
uniform vec2 u_texelSize;
uniform vec4 u_color;
out vec4 fragColor;
const float kCellsAcross = 80.0;
const mat2 kTurn = mat2(0.70710678, 0.70710678, -0.70710678, 0.70710678);
void main() {
  // Cell units, square in texels.
  vec2 cells = kCellsAcross * vec2(1.0, u_texelSize.x / u_texelSize.y);
  vec2 p = kTurn * (v_uv * cells);
  vec2 centre = floor(p) + 0.5;
  vec3 c = texture(u_mainTex, transpose(kTurn) * centre / cells).rgb;
  float y = dot(c, vec3(0.299, 0.587, 0.114));
  vec3 deeper = clamp(mix(vec3(y), c, 1.3), 0.0, 1.0) * 0.75;
  // Neighbouring dots touch at 0.5 and fill the cell at 0.71.
  float radius = 0.75 * sqrt(1.0 - y);
  float fromCentre = length(p - centre);
  float edge = fwidth(fromCentre);
  float ink = 1.0 - smoothstep(radius - edge, radius + edge, fromCentre);
  fragColor = vec4(mix(vec3(1.0), deeper, ink), 1.0) * u_color;
}
