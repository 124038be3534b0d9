// A heat camera: luminance through a palette from cold (dark blue) to hot
// (white), stretched so that a lit face spans most of it.
in vec2 v_uv;
uniform sampler2D u_mainTex;
uniform vec4 u_color;
out vec4 fragColor;
const vec3 palette[6] = vec3[6](vec3(0.0, 0.0, 0.15), vec3(0.2, 0.0, 0.6), vec3(0.75, 0.0, 0.55),
                                vec3(1.0, 0.25, 0.0), vec3(1.0, 0.8, 0.0), vec3(1.0, 1.0, 0.85));
void main() {
  float y = dot(texture(u_mainTex, v_uv).rgb, vec3(0.299, 0.587, 0.114));
  float heat = clamp((y - 0.05) / 0.85, 0.0, 1.0) * 4.999;
  int stop = int(heat);
  fragColor = vec4(mix(palette[stop], palette[stop + 1], fract(heat)), 1.0) * u_color;
}
