// 3D text: the font atlas holds white glyphs with their coverage in alpha, so
// the glyph takes the material colour times the vertex colour, faded by the coverage.
#pragma transparent

#ifdef VERTEX
in vec3 a_position;
in vec2 a_uv;
in vec4 a_color;
uniform mat4 u_mvp;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = u_mvp * vec4(a_position, 1.0);
}
#endif

#ifdef FRAGMENT
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_mainTex;
uniform vec4 u_color;
out vec4 fragColor;
void main() {
  fragColor = u_color * v_color * vec4(1.0, 1.0, 1.0, texture(u_mainTex, v_uv).a);
}
#endif
