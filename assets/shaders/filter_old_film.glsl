// An old film print: faded sepia with a dark rim, and grain, a scratch and a
// flicker that change twelve times a second, as frames of a worn print do.
in vec2 v_uv;
uniform sampler2D u_mainTex;
uniform vec2 u_texelSize;
uniform float u_time;
uniform vec4 u_color;
out vec4 fragColor;
// A repeatable pseudo-random number in [0, 1) for a point; no sine, so large
// texel coordinates keep their precision.
float noise(vec2 p) {
  vec3 q = fract(p.xyx * 0.1031);
  q += dot(q, q.yzx + 33.33);
  return fract((q.x + q.y) * q.z);
}
void main() {
  float frame = floor(u_time * 12.0);
  float y = dot(texture(u_mainTex, v_uv).rgb, vec3(0.299, 0.587, 0.114));
  y = mix(0.12, 0.88, y);
  y += (noise(floor(v_uv / u_texelSize) + frame * 37.0) - 0.5) * 0.14;
  // Every other frame on average, one bright scratch a texel and a half wide.
  float column = noise(vec2(frame, 1.0));
  float scratch = step(0.5, noise(vec2(frame, 2.0))) *
                  (1.0 - smoothstep(0.0, 1.5 * u_texelSize.x, abs(v_uv.x - column)));
  y = mix(y, 0.95, 0.7 * scratch);
  vec2 fromCentre = v_uv - 0.5;
  y *= (1.0 - 1.6 * dot(fromCentre, fromCentre)) * (0.9 + 0.1 * noise(vec2(frame, 3.0)));
  fragColor = vec4(clamp(y * vec3(1.08, 0.9, 0.66), 0.0, 1.0), 1.0) * u_color;
}
