/*
 * Builds indexed triangle meshes, from formulas for the built-in shapes or from OBJ text, and
 * hands them out shared and read-only. The shape makers set vertex normals first, then pass the
 * mesh through finish(), which settles the winding from those normals and measures the bounds. OBJ
 * text goes through parseObj() instead, which mirrors x and reverses the corner order itself.
 * loadMesh() joins both: it tries the primitive table, then a cache keyed by resolved path, and
 * reads the file only on a miss.
 */
#include "engine/render/Mesh.h"

#include <charconv>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/scene/AssetPaths.h"

namespace engine {
namespace {
// Flips triangles whose face disagrees with their vertex normals, so every generator can add
// faces in whatever order reads best and still honour the winding rule.
void orientTriangles(Mesh& m) {
  // The normals must be set before this runs, since they alone decide which side is out. A
  // zero-area triangle gives a zero cross product and stays as it is.
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    const MeshVertex& a = m.vertices[m.indices[t]];
    const MeshVertex& b = m.vertices[m.indices[t + 1]];
    const MeshVertex& c = m.vertices[m.indices[t + 2]];
    vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::dot(face, a.normal + b.normal + c.normal) < 0)
      std::swap(m.indices[t + 1], m.indices[t + 2]);
  }
}

// Splits the quad along the a-c diagonal. The corners must go round the outline, in either
// direction, or the two triangles overlap.
void addQuad(Mesh& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

Mesh finish(Mesh m, const char* name) {
  m.name = name;
  orientTriangles(m);
  m.recalculateBounds();
  return m;
}

// A surface of revolution around y: profile points (radius, y) with their 2D normals.
struct ProfilePoint {
  float radius, y;
  vec2 normal;  // (outward radial, up)
  float v;
};

void revolve(Mesh& m, const std::vector<ProfilePoint>& profile, int segments) {
  auto base = static_cast<uint32_t>(m.vertices.size());
  // One column more than there are segments: the last lies on the first but carries u = 1 rather
  // than 0, so the texture does not run backwards across the seam.
  for (int s = 0; s <= segments; ++s) {
    float u = static_cast<float>(s) / segments;
    float a = u * 2 * math::kPi;
    float cs = std::cos(a), sn = std::sin(a);
    for (auto& p : profile) {
      MeshVertex v;
      v.position = {p.radius * cs, p.y, p.radius * sn};
      v.normal = glm::normalize(vec3(p.normal.x * cs, p.normal.y, p.normal.x * sn));
      v.uv = {u, p.v};
      m.vertices.push_back(v);
    }
  }
  auto rows = static_cast<uint32_t>(profile.size());
  for (int s = 0; s < segments; ++s)
    for (uint32_t r = 0; r + 1 < rows; ++r) {
      // Vertices lie column by column, rows per column. With base 0 and 11 rows, s = 2 and r = 3
      // give i0 = 25 and i1 = 36, the same row one column on.
      uint32_t i0 = base + s * rows + r, i1 = base + (s + 1) * rows + r;
      addQuad(m, i0, i1, i1 + 1, i0 + 1);
    }
}

// A fan round a centre vertex. The rim has its own vertices, so a cap's vertical normal does not
// mix with the side's and the edge stays sharp. Both caps use one corner order, which
// orientTriangles() corrects.
void disc(Mesh& m, float y, float radius, bool up, int segments) {
  auto centre = static_cast<uint32_t>(m.vertices.size());
  vec3 n{0, up ? 1.f : -1.f, 0};
  m.vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}});
  for (int s = 0; s <= segments; ++s) {
    float a = static_cast<float>(s) / segments * 2 * math::kPi;
    m.vertices.push_back({{radius * std::cos(a), y, radius * std::sin(a)},
                          n,
                          {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}});
  }
  for (int s = 0; s < segments; ++s)
    m.indices.insert(m.indices.end(), {centre, centre + 1 + s, centre + 2 + s});
}

// Guards the file cache in loadMesh(). It is held during the read too, so two threads asking for
// one file do not both parse it.
std::mutex cacheMutex;
}  // namespace

// Only raises the version: bounds and normals stay as they were, so moved vertices need
// recalculateBounds() as well.
void Mesh::markChanged() { version_.bump(); }

void Mesh::recalculateBounds() {
  if (vertices.empty()) {
    boundsMin_ = boundsMax_ = vec3(0);
    return;
  }
  boundsMin_ = boundsMax_ = vertices[0].position;
  for (auto& v : vertices) {
    boundsMin_ = glm::min(boundsMin_, v.position);
    boundsMax_ = glm::max(boundsMax_, v.position);
  }
}

void Mesh::recalculateNormals() {
  for (auto& v : vertices) v.normal = vec3(0);
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    auto &a = vertices[indices[t]], &b = vertices[indices[t + 1]], &c = vertices[indices[t + 2]];
    // Not normalised: its length is twice the triangle's area, so large faces weigh more in the
    // sum. Only corners sharing an index are smoothed together.
    vec3 n = glm::cross(b.position - a.position, c.position - a.position);
    a.normal += n;
    b.normal += n;
    c.normal += n;
  }
  for (auto& v : vertices) {
    float len = glm::length(v.normal);
    // A vertex no triangle uses, or whose faces cancel out, has no direction to normalise; it gets
    // straight up instead of a division by zero.
    v.normal = len > 1e-12f ? v.normal / len : vec3(0, 1, 0);
  }
  markChanged();
}

Mesh Mesh::makeBox() {
  Mesh m;
  const vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const vec3& n : normals) {
    // Two axes spanning the face.
    vec3 u = std::abs(n.y) > 0.5f ? vec3(1, 0, 0) : vec3(0, 1, 0);
    // For the +x face u is (0, 1, 0) and w is (0, 0, 1), so corner (-1, -1) lands at (0.5, -0.5,
    // -0.5) with uv (0, 0).
    vec3 w = glm::cross(n, u);
    auto base = static_cast<uint32_t>(m.vertices.size());
    const vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const vec2& c : corners)
      m.vertices.push_back({n * 0.5f + u * (c.x * 0.5f) + w * (c.y * 0.5f), n, (c + 1.0f) * 0.5f});
    addQuad(m, base, base + 1, base + 2, base + 3);
  }
  return finish(std::move(m), "box");
}

// Revolves a half circle from the bottom pole to the top, where each normal is the point's
// direction from the centre. Both counts are divisors and must be above zero.
Mesh Mesh::makeSphere(int segments, int rings) {
  Mesh m;
  std::vector<ProfilePoint> profile;
  for (int r = 0; r <= rings; ++r) {
    float t = static_cast<float>(r) / rings;
    float phi = -math::kPi / 2 + t * math::kPi;
    profile.push_back(
        {0.5f * std::cos(phi), 0.5f * std::sin(phi), {std::cos(phi), std::sin(phi)}, t});
  }
  revolve(m, profile, segments);
  return finish(std::move(m), "sphere");
}

Mesh Mesh::makeCylinder(int segments) {
  Mesh m;
  revolve(m, {{0.5f, -1, {1, 0}, 0}, {0.5f, 1, {1, 0}, 1}}, segments);
  disc(m, 1, 0.5f, true, segments);
  disc(m, -1, 0.5f, false, segments);
  return finish(std::move(m), "cylinder");
}

Mesh Mesh::makeCapsule(int segments, int rings) {
  Mesh m;
  std::vector<ProfilePoint> profile;
  // Bottom hemisphere, the straight side, top hemisphere: one profile so the seams share rows.
  for (int r = 0; r <= rings; ++r) {
    float phi = -math::kPi / 2 + static_cast<float>(r) / rings * (math::kPi / 2);
    profile.push_back(
        {0.5f * std::cos(phi), -0.5f + 0.5f * std::sin(phi), {std::cos(phi), std::sin(phi)}, 0});
  }
  // Starts at angle zero again, so the widest row occurs twice, at y = -0.5 and y = 0.5; the quads
  // between those two rows are the straight side.
  for (int r = 0; r <= rings; ++r) {
    float phi = static_cast<float>(r) / rings * (math::kPi / 2);
    profile.push_back(
        {0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi), {std::cos(phi), std::sin(phi)}, 0});
  }
  // v follows height, not arc length: y runs from -1 to 1, so the lower seam at -0.5 gets 0.25.
  for (auto& p : profile) p.v = (p.y + 1) * 0.5f;
  revolve(m, profile, segments);
  return finish(std::move(m), "capsule");
}

Mesh Mesh::makeCone(int segments) {
  Mesh m;
  // The side's normal leans up by the slope: radius 0.5 over height 1.
  vec2 n = glm::normalize(vec2(1, 0.5f));
  // The apex row has radius 0 but still one vertex per column, so each column keeps its own normal
  // at the tip.
  revolve(m, {{0.5f, -0.5f, n, 0}, {0.0f, 0.5f, n, 1}}, segments);
  disc(m, -0.5f, 0.5f, false, segments);
  return finish(std::move(m), "cone");
}

Mesh Mesh::makePlane(int cells) {
  Mesh m;
  for (int z = 0; z <= cells; ++z)
    for (int x = 0; x <= cells; ++x) {
      float u = static_cast<float>(x) / cells, v = static_cast<float>(z) / cells;
      m.vertices.push_back({{(u - 0.5f) * 10, 0, (v - 0.5f) * 10}, {0, 1, 0}, {u, v}});
    }
  auto row = static_cast<uint32_t>(cells + 1);
  for (int z = 0; z < cells; ++z)
    for (int x = 0; x < cells; ++x) {
      uint32_t i = z * row + x;
      addQuad(m, i, i + row, i + row + 1, i + 1);
    }
  return finish(std::move(m), "plane");
}

Mesh Mesh::makeQuad() {
  Mesh m;
  vec3 n{0, 0, -1};
  m.vertices = {{{-0.5f, -0.5f, 0}, n, {0, 0}},
                {{0.5f, -0.5f, 0}, n, {1, 0}},
                {{0.5f, 0.5f, 0}, n, {1, 1}},
                {{-0.5f, 0.5f, 0}, n, {0, 1}}};
  addQuad(m, 0, 1, 2, 3);
  return finish(std::move(m), "quad");
}

std::shared_ptr<const Mesh> Mesh::primitive(std::string_view name) {
  // Built whole on the first call. Initialising a local static is thread-safe and the map never
  // changes afterwards, so lookups need no lock. std::less<> lets find() take the string_view
  // without making a string.
  static const std::map<std::string, std::shared_ptr<const Mesh>, std::less<>> prims = [] {
    std::map<std::string, std::shared_ptr<const Mesh>, std::less<>> p;
    p["box"] = std::make_shared<const Mesh>(makeBox());
    p["sphere"] = std::make_shared<const Mesh>(makeSphere());
    p["cylinder"] = std::make_shared<const Mesh>(makeCylinder());
    p["capsule"] = std::make_shared<const Mesh>(makeCapsule());
    p["cone"] = std::make_shared<const Mesh>(makeCone());
    p["plane"] = std::make_shared<const Mesh>(makePlane());
    p["quad"] = std::make_shared<const Mesh>(makeQuad());
    return p;
  }();
  auto it = prims.find(name);
  return it == prims.end() ? nullptr : it->second;
}

namespace {
bool parseFloat(std::string_view s, float& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  // The whole word has to be used up, so "1.5x" fails instead of reading as 1.5.
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
bool parseIndex(std::string_view s, int count, int& out) {
  int v = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size() || v == 0) return false;
  // File indices count from 1, and negative ones back from the latest entry. With 8 entries "3"
  // gives 2, "-1" gives 7, and "9" gives 8, which the range check refuses.
  out = v < 0 ? count + v : v - 1;
  return out >= 0 && out < count;
}
// The views point into the caller's text, which must outlive them. Treating '\r' as a blank lets
// files with Windows line ends parse.
std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
    if (j > i) out.push_back(line.substr(i, j - i));
    i = j;
  }
  return out;
}
}  // namespace

// One pass over the lines, so a face can only refer to data above it. Lines with keywords other
// than v, vn, vt and f are skipped.
std::optional<Mesh> Mesh::parseObj(std::string_view text, std::string& error) {
  std::vector<vec3> positions, normals;
  std::vector<vec2> uvs;
  Mesh m;
  std::unordered_map<std::string, uint32_t> corners;
  bool anyNormals = false;
  int lineNo = 0;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    auto w = words(line);
    if (w.empty()) continue;
    auto fail = [&](const std::string& why) {
      error = "line " + std::to_string(lineNo) + ": " + why;
      return std::nullopt;
    };
    if (w[0] == "v" || w[0] == "vn") {
      vec3 p;
      if (w.size() < 4 || !parseFloat(w[1], p.x) || !parseFloat(w[2], p.y) ||
          !parseFloat(w[3], p.z))
        return fail("expected three numbers");
      p.x = -p.x;  // right-handed file, left-handed world
      (w[0] == "v" ? positions : normals).push_back(p);
    } else if (w[0] == "vt") {
      vec2 t;
      if (w.size() < 3 || !parseFloat(w[1], t.x) || !parseFloat(w[2], t.y))
        return fail("expected two numbers");
      uvs.push_back(t);
    } else if (w[0] == "f") {
      if (w.size() < 4) return fail("a face needs at least three corners");
      std::vector<uint32_t> face;
      for (size_t k = 1; k < w.size(); ++k) {
        auto it = corners.find(std::string(w[k]));
        if (it != corners.end()) {
          face.push_back(it->second);
          continue;
        }
        std::string_view c = w[k];
        size_t s1 = c.find('/');
        // Corners come as 7, 7/2, 7//3 or 7/2/3. In 7//3 the slashes are at 1 and 2, the middle
        // part is empty and ti stays -1, meaning no texture coordinate.
        size_t s2 = s1 == std::string_view::npos ? s1 : c.find('/', s1 + 1);
        int pi = 0, ti = -1, ni = -1;
        if (!parseIndex(c.substr(0, s1), static_cast<int>(positions.size()), pi))
          return fail("bad vertex index \"" + std::string(c) + "\"");
        if (s1 != std::string_view::npos) {
          std::string_view t =
              c.substr(s1 + 1, s2 == std::string_view::npos ? std::string_view::npos : s2 - s1 - 1);
          if (!t.empty() && !parseIndex(t, static_cast<int>(uvs.size()), ti))
            return fail("bad texture index \"" + std::string(c) + "\"");
          if (s2 != std::string_view::npos &&
              !parseIndex(c.substr(s2 + 1), static_cast<int>(normals.size()), ni))
            return fail("bad normal index \"" + std::string(c) + "\"");
        }
        MeshVertex v;
        v.position = positions[pi];
        if (ti >= 0) v.uv = uvs[ti];
        if (ni >= 0) {
          v.normal = normals[ni];
          anyNormals = true;
        }
        auto index = static_cast<uint32_t>(m.vertices.size());
        m.vertices.push_back(v);
        corners.emplace(std::string(w[k]), index);
        face.push_back(index);
      }
      // Mirroring x reversed the winding: fan with swapped corners to restore it.
      for (size_t k = 1; k + 1 < face.size(); ++k)
        m.indices.insert(m.indices.end(), {face[0], face[k + 1], face[k]});
    }
  }
  if (m.indices.empty()) {
    error = "no faces";
    return std::nullopt;
  }
  // Runs only if no corner named a normal. In a mixed file the corners without one keep the
  // default, straight up.
  if (!anyNormals) m.recalculateNormals();
  m.recalculateBounds();
  return m;
}

std::shared_ptr<const Mesh> loadMesh(const std::string& nameOrPath) {
  if (auto p = Mesh::primitive(nameOrPath)) return p;
  std::lock_guard lock(cacheMutex);
  static std::unordered_map<std::string, std::shared_ptr<const Mesh>> cache;
  const std::string resolved = assetPath(nameOrPath);
  if (auto it = cache.find(resolved); it != cache.end()) return it->second;
  std::ifstream in(resolved, std::ios::binary);
  // Failures are not cached: the next call tries the file again and logs again.
  if (!in) {
    log::error("Mesh \"" + nameOrPath + "\" is neither a primitive nor a readable file");
    return nullptr;
  }
  std::stringstream buf;
  buf << in.rdbuf();
  std::string error;
  auto mesh = Mesh::parseObj(buf.str(), error);
  if (!mesh) {
    log::error("Mesh file \"" + nameOrPath + "\": " + error);
    return nullptr;
  }
  mesh->name = nameOrPath;
  auto shared = std::make_shared<const Mesh>(std::move(*mesh));
  cache[resolved] = shared;
  return shared;
}

}  // namespace engine
