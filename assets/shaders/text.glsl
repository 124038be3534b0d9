// 3D text: the font atlas holds white glyphs with their coverage in alpha, so
// the glyph takes the material colour times the vertex colour, faded by the coverage.
#pragma transparent
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_mainTex;
uniform vec4 u_color;
out vec4 fragColor;
void main() {
  fragColor = u_color * v_color * vec4(1.0, 1.0, 1.0, texture(u_mainTex, v_uv).a);
}
