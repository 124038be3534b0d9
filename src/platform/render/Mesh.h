#pragma once
// Triangles in a scene object's local space: vertices, texture coordinates,
// optional vertex colours, indices; normals and bounds are recomputed on
// request. Uploaded on the GL thread when next drawn.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Asset.h"
#include "platform/render/ContentVersion.h"

namespace zindelo {

struct Bounds {
  glm::vec3 min{0};
  glm::vec3 max{0};
  glm::vec3 center() const { return (min + max) * 0.5f; }
  glm::vec3 size() const { return max - min; }
  glm::vec3 extents() const { return size() * 0.5f; }
  void encapsulate(const glm::vec3& point);
  // The eight corners of the box.
  std::array<glm::vec3, 8> corners() const;
  friend bool operator==(const Bounds&, const Bounds&) = default;
};

class GlMeshBuffers;

class Mesh : public Asset {
 public:
  explicit Mesh(std::string name = {});
  ~Mesh() override;

  const std::vector<glm::vec3>& vertices() const { return vertices_; }
  const std::vector<glm::vec2>& uv() const { return uv_; }
  const std::vector<glm::vec4>& colors() const { return colors_; }
  const std::vector<std::uint32_t>& triangles() const { return triangles_; }
  const std::vector<glm::vec3>& normals() const { return normals_; }
  const Bounds& bounds() const { return bounds_; }

  void setVertices(std::vector<glm::vec3> vertices);
  void setUv(std::vector<glm::vec2> uv);
  void setColors(std::vector<glm::vec4> colors);
  // Indices past the vertices are refused (the mesh draws nothing until fixed).
  void setTriangles(std::vector<std::uint32_t> triangles);
  void clear();
  void recalculateNormals();
  void recalculateBounds();
  // Vertices, texture coordinates and indices fit together, so the mesh can be drawn.
  bool drawable() const;
  // Flat (its bounds have no depth on one axis) and its triangles cover the whole face
  // of its bounds, as a plane or a quad does: then it hides all that lies behind that face.
  bool fillsFlatBounds() const;

  // Changes with every edit of the vertices, coordinates, colours, indices or normals.
  std::uint64_t version() const { return version_.value(); }

  // Draws with the bound program; GL thread only.
  void draw();

  // Flat built-in shapes: a 1 x 1 quad in x and y facing -z (toward the
  // camera), and two 10 x 10 planes in x and z facing +y, which lay their
  // textures differently (see each).
  static std::shared_ptr<Mesh> quad();
  static std::shared_ptr<Mesh> plane();
  static std::shared_ptr<Mesh> picturePlane();
  // 1 x 1 x 1 and 1 across, centred: each cube face and the whole sphere
  // carry the texture once; a fixed light from the upper left front is baked
  // into their vertex colours, so they read as solids under an unlit material.
  static std::shared_ptr<Mesh> cube();
  static std::shared_ptr<Mesh> sphere();

  nlohmann::ordered_json describe() const override;

 private:
  std::vector<glm::vec3> vertices_;
  std::vector<glm::vec2> uv_;
  std::vector<glm::vec4> colors_;
  std::vector<std::uint32_t> triangles_;
  std::vector<glm::vec3> normals_;
  Bounds bounds_;
  bool dirty_ = true;
  ContentVersion version_;
  mutable std::optional<std::pair<std::uint64_t, bool>> fillsFlatBounds_;  // per version
  std::unique_ptr<GlMeshBuffers> gl_;
};

}  // namespace zindelo
