#include "platform/render/Mesh.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/render/GlObjects.h"

namespace zindelo {

namespace {
// Interleaved layout uploaded to the GPU.
struct Vertex {
  glm::vec3 position;
  glm::vec2 uv;
  glm::vec3 normal;
  glm::vec4 color;
};
}  // namespace

void Bounds::encapsulate(const glm::vec3& point) {
  min = glm::min(min, point);
  max = glm::max(max, point);
}

std::array<glm::vec3, 8> Bounds::corners() const {
  std::array<glm::vec3, 8> all;
  for (int corner = 0; corner < 8; ++corner) {
    all[static_cast<std::size_t>(corner)] = {corner & 1 ? max.x : min.x, corner & 2 ? max.y : min.y,
                                             corner & 4 ? max.z : min.z};
  }
  return all;
}

Mesh::Mesh(std::string name) : Asset(std::move(name)) {}
Mesh::~Mesh() = default;

void Mesh::setVertices(std::vector<glm::vec3> vertices) {
  vertices_ = std::move(vertices);
  dirty_ = true;
  version_.bump();
  recalculateBounds();
}

void Mesh::setUv(std::vector<glm::vec2> uv) {
  uv_ = std::move(uv);
  dirty_ = true;
  version_.bump();
}

void Mesh::setColors(std::vector<glm::vec4> colors) {
  colors_ = std::move(colors);
  dirty_ = true;
  version_.bump();
}

void Mesh::setTriangles(std::vector<std::uint32_t> triangles) {
  triangles_ = std::move(triangles);
  dirty_ = true;
  version_.bump();
}

void Mesh::clear() {
  vertices_.clear();
  uv_.clear();
  colors_.clear();
  triangles_.clear();
  normals_.clear();
  bounds_ = {};
  dirty_ = true;
  version_.bump();
}

bool Mesh::drawable() const {
  if (triangles_.empty() || triangles_.size() % 3 != 0) return false;
  if (!uv_.empty() && uv_.size() != vertices_.size()) return false;
  if (!colors_.empty() && colors_.size() != vertices_.size()) return false;
  for (auto index : triangles_) {
    if (index >= vertices_.size()) return false;
  }
  return true;
}

void Mesh::recalculateNormals() {
  normals_.assign(vertices_.size(), glm::vec3(0));
  if (drawable()) {
    for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
      auto a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
      glm::vec3 n = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
      normals_[a] += n;
      normals_[b] += n;
      normals_[c] += n;
    }
  }
  for (auto& n : normals_) {
    float length = glm::length(n);
    n = length > 0 ? n / length : glm::vec3(0, 0, -1);
  }
  dirty_ = true;
  version_.bump();
}

void Mesh::recalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = {};
    return;
  }
  bounds_ = {vertices_[0], vertices_[0]};
  for (auto& v : vertices_) bounds_.encapsulate(v);
}

void Mesh::draw() {
  if (!drawable()) return;
  if (!gl_) {
    gl_ = std::make_unique<GlMeshBuffers>();
    GLuint names[2];
    glGenVertexArrays(1, names);
    gl_->vertexArray = decltype(gl_->vertexArray)(names[0]);
    glGenBuffers(2, names);
    gl_->vertices = decltype(gl_->vertices)(names[0]);
    gl_->indices = decltype(gl_->indices)(names[1]);
    glBindVertexArray(gl_->vertexArray.get());
    glBindBuffer(GL_ARRAY_BUFFER, gl_->vertices.get());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl_->indices.get());
    auto stride = static_cast<GLsizei>(sizeof(Vertex));
    auto attribute = [stride](GLuint location, GLint size, std::size_t offset) {
      glEnableVertexAttribArray(location);
      glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offset));
    };
    attribute(0, 3, offsetof(Vertex, position));
    attribute(1, 2, offsetof(Vertex, uv));
    attribute(2, 3, offsetof(Vertex, normal));
    attribute(3, 4, offsetof(Vertex, color));
    dirty_ = true;
  }
  glBindVertexArray(gl_->vertexArray.get());
  if (dirty_) {
    std::vector<Vertex> interleaved(vertices_.size());
    for (std::size_t i = 0; i < vertices_.size(); ++i) {
      interleaved[i] = {vertices_[i], uv_.empty() ? glm::vec2(0) : uv_[i],
                        normals_.size() == vertices_.size() ? normals_[i] : glm::vec3(0, 0, -1),
                        colors_.empty() ? glm::vec4(1) : colors_[i]};
    }
    glBindBuffer(GL_ARRAY_BUFFER, gl_->vertices.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(Vertex)),
                 interleaved.data(), GL_DYNAMIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(triangles_.size() * sizeof(std::uint32_t)),
                 triangles_.data(), GL_DYNAMIC_DRAW);
    gl_->indexCount = static_cast<GLsizei>(triangles_.size());
    dirty_ = false;
  }
  glDrawElements(GL_TRIANGLES, gl_->indexCount, GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
}

bool Mesh::fillsFlatBounds() const {
  if (fillsFlatBounds_ && fillsFlatBounds_->first == version()) return fillsFlatBounds_->second;
  bool fills = false;
  glm::vec3 size = bounds_.size();
  int flatAxis = -1, flatAxes = 0;
  for (int axis = 0; axis < 3; ++axis) {
    if (size[axis] <= 1e-6f * glm::length(size)) {
      flatAxis = axis;
      ++flatAxes;
    }
  }
  if (drawable() && flatAxes == 1) {
    // Triangles lying in the face cover it when their areas add up to it (they never
    // overlap in the meshes that fill a face: planes, quads, grids).
    double area = 0;
    for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
      glm::vec3 a = vertices_[triangles_[i]], b = vertices_[triangles_[i + 1]],
                c = vertices_[triangles_[i + 2]];
      area += 0.5 * static_cast<double>(glm::length(glm::cross(b - a, c - a)));
    }
    double face = 1;
    for (int axis = 0; axis < 3; ++axis)
      if (axis != flatAxis) face *= static_cast<double>(size[axis]);
    fills = std::abs(area - face) <= 1e-4 * face;
  }
  fillsFlatBounds_ = std::pair{version(), fills};
  return fills;
}

std::shared_ptr<Mesh> Mesh::quad() {
  auto mesh = std::make_shared<Mesh>("meshes/quad");
  mesh->setVertices({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}});
  mesh->setUv({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  mesh->setTriangles({0, 2, 1, 0, 3, 2});
  mesh->recalculateNormals();
  return mesh;
}

std::shared_ptr<Mesh> Mesh::plane() {
  // 10 x 10 in x and z. Texture u runs along +z and v against +x, so that
  // under the filter wall's turn (Euler 0, 90, -90 with a negative z scale)
  // an upright picture shows mirrored, as a mirror shows the user, and under
  // the back camera's turn (0, -90, 90) a picture delivered upside down shows upright.
  // Two triangles: a flat plane needs no more, and on a software rasteriser every inner
  // edge costs partial blocks along it.
  auto mesh = std::make_shared<Mesh>("meshes/plane");
  mesh->setVertices({{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}});
  mesh->setUv({{0, 1}, {1, 1}, {1, 0}, {0, 0}});
  mesh->setTriangles({0, 1, 2, 0, 2, 3});
  mesh->recalculateNormals();
  return mesh;
}

std::shared_ptr<Mesh> Mesh::picturePlane() {
  // 10 x 10 in x and z, u along +x and v along +z: a picture lies on it as it
  // is, so turned to face the viewer (Euler -90, 0, 0) it shows upright, and its
  // x and z scales are the picture's width and height.
  auto mesh = std::make_shared<Mesh>("meshes/picture_plane");
  mesh->setVertices({{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}});
  mesh->setUv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  mesh->setTriangles({0, 1, 2, 0, 2, 3});
  mesh->recalculateNormals();
  return mesh;
}

namespace {

// The light the built-in solids are shaded by: from the upper left, in front of a camera that
// looks along +z.
glm::vec4 bakedShade(const glm::vec3& normal) {
  const glm::vec3 towardsLight = glm::normalize(glm::vec3(-0.8f, 0.6f, -0.6f));
  const float shade = 0.35f + 0.65f * std::max(0.0f, glm::dot(normal, towardsLight));
  return {shade, shade, shade, 1};
}

// A built-in solid of these parts, its normals worked out.
std::shared_ptr<Mesh> shadedSolid(const char* name, std::vector<glm::vec3> vertices,
                                  std::vector<glm::vec2> uv, std::vector<glm::vec4> colors,
                                  std::vector<std::uint32_t> triangles) {
  auto mesh = std::make_shared<Mesh>(name);
  mesh->setVertices(std::move(vertices));
  mesh->setUv(std::move(uv));
  mesh->setColors(std::move(colors));
  mesh->setTriangles(std::move(triangles));
  mesh->recalculateNormals();
  return mesh;
}

}  // namespace

std::shared_ptr<Mesh> Mesh::cube() {
  // Each face: its outward normal and the directions its u and v run along.
  struct Face {
    glm::vec3 normal, u, v;
  };
  const Face faces[] = {
      {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
      {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
  };
  std::vector<glm::vec3> vertices;
  std::vector<glm::vec2> uv;
  std::vector<glm::vec4> colors;
  std::vector<std::uint32_t> triangles;
  for (const Face& face : faces) {
    const auto first = static_cast<std::uint32_t>(vertices.size());
    for (const glm::vec2 corner :
         {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 1)}) {
      vertices.push_back(0.5f * face.normal + (corner.x - 0.5f) * face.u +
                         (corner.y - 0.5f) * face.v);
      uv.push_back(corner);
      colors.push_back(bakedShade(face.normal));
    }
    triangles.insert(triangles.end(), {first, first + 2, first + 1, first, first + 3, first + 2});
  }
  return shadedSolid("meshes/cube", std::move(vertices), std::move(uv), std::move(colors),
                     std::move(triangles));
}

std::shared_ptr<Mesh> Mesh::sphere() {
  // Rings of latitude from the bottom pole up; longitude 0 faces -z, so a camera looking
  // along +z sees the middle of the texture, upright and unmirrored.
  constexpr int kRings = 24, kSegments = 48;
  constexpr float kPi = 3.14159265358979f;
  std::vector<glm::vec3> vertices;
  std::vector<glm::vec2> uv;
  std::vector<glm::vec4> colors;
  for (int ring = 0; ring <= kRings; ++ring) {
    const float v = static_cast<float>(ring) / kRings;
    const float latitude = (v - 0.5f) * kPi;
    for (int segment = 0; segment <= kSegments; ++segment) {
      const float u = static_cast<float>(segment) / kSegments;
      const float longitude = (u - 0.5f) * 2 * kPi;
      const glm::vec3 normal{std::cos(latitude) * std::sin(longitude), std::sin(latitude),
                             -std::cos(latitude) * std::cos(longitude)};
      vertices.push_back(0.5f * normal);
      uv.push_back({u, v});
      colors.push_back(bakedShade(normal));
    }
  }
  std::vector<std::uint32_t> triangles;
  constexpr std::uint32_t kRow = kSegments + 1;
  for (std::uint32_t ring = 0; ring < kRings; ++ring) {
    for (std::uint32_t segment = 0; segment < kSegments; ++segment) {
      const std::uint32_t a = ring * kRow + segment, b = a + 1, c = a + kRow, d = c + 1;
      triangles.insert(triangles.end(), {a, c, b, b, c, d});
    }
  }
  return shadedSolid("meshes/sphere", std::move(vertices), std::move(uv), std::move(colors),
                     std::move(triangles));
}

nlohmann::ordered_json Mesh::describe() const {
  auto vec3s = [](const std::vector<glm::vec3>& vs) {
    nlohmann::ordered_json a = nlohmann::ordered_json::array();
    for (auto& v : vs) a.push_back({v.x, v.y, v.z});
    return a;
  };
  nlohmann::ordered_json uv = nlohmann::ordered_json::array();
  for (auto& t : uv_) uv.push_back({t.x, t.y});
  return {{"name", name()}, {"vertices", vec3s(vertices_)}, {"uv", uv}, {"triangles", triangles_}};
}

}  // namespace zindelo
