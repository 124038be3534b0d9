// Square blocks, 40 across the picture at any texture size, centred on it;
// each block is the mean of four samples, so it does not flicker with noise.
in vec2 v_uv;
uniform sampler2D u_mainTex;
uniform vec2 u_texelSize;
uniform vec4 u_color;
out vec4 fragColor;
const float kBlocksAcross = 40.0;
void main() {
  vec2 block = vec2(1.0, u_texelSize.y / u_texelSize.x) / kBlocksAcross;
  vec2 corner = floor((v_uv - 0.5) / block) * block + 0.5;
  vec3 sum = texture(u_mainTex, corner + block * vec2(0.25, 0.25)).rgb +
             texture(u_mainTex, corner + block * vec2(0.75, 0.25)).rgb +
             texture(u_mainTex, corner + block * vec2(0.25, 0.75)).rgb +
             texture(u_mainTex, corner + block * vec2(0.75, 0.75)).rgb;
  fragColor = vec4(sum * 0.25, 1.0) * u_color;
}
