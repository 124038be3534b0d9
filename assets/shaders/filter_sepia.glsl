// Warm old-photo tones.
in vec2 v_uv;
uniform sampler2D u_mainTex;
uniform vec4 u_color;
out vec4 fragColor;
void main() {
  vec3 c = texture(u_mainTex, v_uv).rgb;
  vec3 sepia = vec3(dot(c, vec3(0.393, 0.769, 0.189)), dot(c, vec3(0.349, 0.686, 0.168)),
                    dot(c, vec3(0.272, 0.534, 0.131)));
  fragColor = vec4(min(sepia, vec3(1.0)), 1.0) * u_color;
}
