// The main texture times the colour and the vertex colour. Materials that
// blend (stickers, frames, UI art) use it with "transparent": true.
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
  fragColor = texture(u_mainTex, v_uv) * u_color * v_color;
}
#endif
