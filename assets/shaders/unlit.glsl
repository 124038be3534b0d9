// The main texture times the colour and the vertex colour. Materials that
// blend (stickers, frames, UI art) use it with "transparent": true.
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_mainTex;
uniform vec4 u_color;
out vec4 fragColor;
void main() {
  fragColor = texture(u_mainTex, v_uv) * u_color * v_color;
}
