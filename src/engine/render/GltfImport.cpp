/*
 * Reads one mesh out of a glTF file, text or binary, and joins its primitives into a single Mesh
 * with one sub-mesh per primitive. ImportGltfMesh loads the bytes itself and lets tinygltf parse
 * them through callbacks that decide which further files may be opened. Vertex data then goes
 * through ReadFloats and indices through ReadIndices; both ask LocateElements whether the
 * accessor's count fits the bytes present before they size a vector. Positions, normals and morph
 * offsets are mirrored in x on the way in. A failure stops the import with a null mesh and a
 * message in `error`.
 */
#include "engine/render/GltfImport.h"

#include "engine/base/FileRead.h"

#include "engine/data/AssetPath.h"

#include <tiny_gltf.h>

#include <cstring>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;

namespace {

// 268435456 bytes; the message in ReadBytes shifts this right by 20 to show 256 MB. It bounds the
// glTF file and each buffer file it names separately, not their sum.
constexpr size_t kMaxFileBytes = 256u * 1024u * 1024u;

// Handed to the callbacks through tinygltf's untyped user pointer; CheckedRead casts it back to
// this type.
struct FileAccess {
  fs::path folder;
};

// Serves both the main file and the buffer files read through CheckedRead. On failure `out` keeps
// what it held and `error` already names the file, so callers need not add the path.
bool ReadBytes(const fs::path& file, std::vector<unsigned char>& out, std::string& error) {
  const FileRead read = ReadBoundedFile(file, kMaxFileBytes);
  if (read.problem == FileProblem::TooLarge) {
    error = file.string() + ": larger than " + std::to_string(kMaxFileBytes >> 20) + " MB";
    return false;
  }
  if (!read) {
    error = file.string() + ": no such file, or it cannot be read";
    return false;
  }
  out.assign(read.bytes.begin(), read.bytes.end());
  return true;
}

// The file system as tinygltf sees it: it may ask whether any file exists (so that a refusal
// below names the real problem), but it reads only files inside the assets folder.
bool CheckedExists(const std::string& path, void*) {
  // With an error code the call does not throw through tinygltf; a path that cannot be examined
  // counts as missing.
  std::error_code ec;
  return fs::exists(path, ec);
}
// Hands the path back unchanged, so that no home folder or environment variable is expanded in it
// and CheckedRead judges the path as it stands.
std::string PlainPath(const std::string& path, void*) { return path; }
bool CheckedRead(std::vector<unsigned char>* out, std::string* err, const std::string& path, void* user) {
  const auto& access = *static_cast<FileAccess*>(user);
  // The check comes before the file is opened, so a path leading out of the folder is refused
  // without touching its contents.
  if (!LeadsInside(access.folder, path)) {
    if (err != nullptr) *err += "'" + path + "' lies outside the assets folder; a glTF file may only name files inside it\n";
    return false;
  }
  std::string error;
  if (ReadBytes(path, *out, error)) return true;
  // Appended, not assigned: tinygltf gathers its messages in one string, and ImportGltfMesh trims
  // the trailing line breaks.
  if (err != nullptr) *err += error + "\n";
  return false;
}
bool RefuseWrite(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
  if (err != nullptr) *err += "writing is not allowed\n";
  return false;
}
// Textures of glTF files are not used; this keeps their pixels from being decoded at all.
bool SkipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
  // True tells tinygltf the image was dealt with; false would fail the whole load over a picture
  // the mesh does not need.
  return true;
}

// Accessors without a buffer view read as zeros, so nothing in the file bounds their count.
constexpr size_t kMaxZeroElements = 1u << 24;

// Where an accessor's elements lie. Found before anything is sized by the accessor's count, so
// that a count the bytes present cannot hold is refused instead of allocated.
struct ElementBytes {
  const unsigned char* first = nullptr;  // null: an accessor without data, all zeros
  // Bytes from the start of one element to the start of the next; at least the element size, more
  // when attributes are interleaved.
  size_t stride = 0;
  size_t count = 0;
};

// Checks the chain accessor, buffer view, buffer, and yields a pointer and stride that readers can
// walk without further checks. The caller must have checked accessorIndex, and `element`, the size
// of one element in bytes, must not be zero.
bool LocateElements(const tinygltf::Model& model, int accessorIndex, size_t element, ElementBytes& out,
                    std::string& error) {
  const tinygltf::Accessor& a = model.accessors[static_cast<size_t>(accessorIndex)];
  const std::string accessor = "accessors[" + std::to_string(accessorIndex) + "]";
  out = {nullptr, element, a.count};
  if (a.bufferView < 0) {
    if (a.count <= kMaxZeroElements) return true;
    error = accessor + ".count: " + std::to_string(a.count) + " elements without a buffer view; at most " +
            std::to_string(kMaxZeroElements) + " are read";
    return false;
  }
  if (a.bufferView >= static_cast<int>(model.bufferViews.size())) {
    error = accessor + ".bufferView: " + std::to_string(a.bufferView) + " is out of range";
    return false;
  }
  const tinygltf::BufferView& view = model.bufferViews[static_cast<size_t>(a.bufferView)];
  const std::string viewName = "bufferViews[" + std::to_string(a.bufferView) + "]";
  if (view.buffer < 0 || view.buffer >= static_cast<int>(model.buffers.size())) {
    error = viewName + ".buffer: " + std::to_string(view.buffer) + " is out of range";
    return false;
  }
  const std::vector<unsigned char>& data = model.buffers[static_cast<size_t>(view.buffer)].data;
  // The offset is tested first so that the subtraction cannot wrap below zero; adding offset and
  // length instead could overflow for huge values.
  if (view.byteOffset > data.size() || view.byteLength > data.size() - view.byteOffset) {
    error = viewName + ": " + std::to_string(view.byteLength) + " bytes from offset " + std::to_string(view.byteOffset) +
            " run past the end of buffer " + std::to_string(view.buffer) + " (" + std::to_string(data.size()) +
            " bytes)";
    return false;
  }
  // A stride of 0 means the elements are tightly packed.
  out.stride = view.byteStride != 0 ? view.byteStride : element;
  // Besides keeping elements from overlapping, this guarantees a stride above zero for the
  // division below.
  if (out.stride < element) {
    error = viewName + ".byteStride: " + std::to_string(view.byteStride) + " is less than the " +
            std::to_string(element) + " bytes of an element of " + accessor;
    return false;
  }
  // An accessor that starts past the end of its view gets 0 bytes, so a count above zero is
  // refused. The last element needs no padding after it: with 12-byte elements, a stride of 16 and
  // 44 bytes available, (44 - 12) / 16 = 2, so a count of 3 fits and 4 does not.
  const size_t available = a.byteOffset <= view.byteLength ? view.byteLength - a.byteOffset : 0;
  // Division keeps the check itself from overflowing for counts near 2^64.
  const bool fits = a.count == 0 || (element <= available && a.count - 1 <= (available - element) / out.stride);
  if (!fits) {
    error = accessor + ".count: " + std::to_string(a.count) + " elements of " + std::to_string(element) +
            " bytes do not fit in the " + std::to_string(available) + " bytes of " + viewName +
            " after the accessor's offset";
    return false;
  }
  out.first = data.data() + view.byteOffset + a.byteOffset;
  return true;
}

// Reads the elements of `components` floats each of an accessor; integer types that are marked
// normalised become 0..1. False with `error` set when the data is of another type or does not
// fit its buffer.
bool ReadFloats(const tinygltf::Model& model, int accessorIndex, int components, std::vector<float>& out,
                std::string& error) {
  if (accessorIndex < 0 || accessorIndex >= static_cast<int>(model.accessors.size())) {
    error = "an accessor index is out of range";
    return false;
  }
  const tinygltf::Accessor& a = model.accessors[static_cast<size_t>(accessorIndex)];
  if (a.sparse.isSparse) {
    error = "sparse accessors are not read";
    return false;
  }
  // Callers index the result in steps of `components`, so an accessor of another width is refused,
  // not padded or cut.
  if (tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type)) != components) {
    error = "accessor " + std::to_string(accessorIndex) + " has " +
            std::to_string(tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type))) + " components, expected " +
            std::to_string(components);
    return false;
  }
  // An unknown type gives a negative size, which must be caught before the cast to size_t turns it
  // into a huge one.
  const int componentSize = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
  if (componentSize <= 0) {
    error = "an accessor of unknown component type";
    return false;
  }
  ElementBytes bytes;
  if (!LocateElements(model, accessorIndex, static_cast<size_t>(componentSize) * static_cast<size_t>(components), bytes,
                      error)) {
    return false;
  }
  // Sized only after LocateElements has accepted the count. For an accessor without data that
  // still allows 2^24 elements, which is 192 MB for three floats each.
  out.assign(bytes.count * static_cast<size_t>(components), 0.f);
  if (bytes.first == nullptr) return true;  // all zeros, as glTF defines it
  for (size_t i = 0; i < bytes.count; ++i) {
    const unsigned char* p = bytes.first + bytes.stride * i;
    for (int c = 0; c < components; ++c) {
      float value = 0;
      switch (a.componentType) {
        // Copied bytewise because the offset and stride come from the file and need not leave the
        // value aligned for a float.
        case TINYGLTF_COMPONENT_TYPE_FLOAT: std::memcpy(&value, p + 4 * c, 4); break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: value = static_cast<float>(p[c]) / 255.f; break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
          uint16_t v;
          std::memcpy(&v, p + 2 * c, 2);
          value = static_cast<float>(v) / 65535.f;
          break;
        }
        default: error = "accessor " + std::to_string(accessorIndex) + " is of a type meshes do not use"; return false;
      }
      out[i * static_cast<size_t>(components) + static_cast<size_t>(c)] = value;
    }
  }
  return true;
}

// Widens indices of 1, 2 or 4 bytes to 32 bits. The caller must have checked accessorIndex.
// Whether the values name existing vertices is checked later, in ImportGltfMesh, where the vertex
// count is known.
bool ReadIndices(const tinygltf::Model& model, int accessorIndex, std::vector<uint32_t>& out, std::string& error) {
  const tinygltf::Accessor& a = model.accessors[static_cast<size_t>(accessorIndex)];
  // Without a buffer view the indices would read as zeros, giving triangles that all collapse onto
  // vertex 0, so this is an error here although ReadFloats accepts it.
  if (a.bufferView < 0 || a.sparse.isSparse) {
    error = "the index accessor has no data";
    return false;
  }
  const int size = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
  if (size != 1 && size != 2 && size != 4) {
    error = "indices of an unknown type";
    return false;
  }
  ElementBytes bytes;
  if (!LocateElements(model, accessorIndex, static_cast<size_t>(size), bytes, error)) return false;
  out.resize(bytes.count);
  for (size_t i = 0; i < bytes.count; ++i) {
    const unsigned char* p = bytes.first + bytes.stride * i;
    uint32_t v = 0;
    if (size == 1) v = p[0];
    if (size == 2) {
      uint16_t s;
      std::memcpy(&s, p, 2);
      v = s;
    }
    if (size == 4) std::memcpy(&v, p, 4);
    out[i] = v;
  }
  return true;
}

// Turns glTF's right-handed axes into left-handed ones: (1, 2, 3) becomes (-1, 2, 3). Being
// linear, it suits morph offsets as well as positions. Whatever is mirrored must be mirrored
// alike, or normals and shapes would no longer match the surface.
glm::vec3 Mirror(const float* p) { return {-p[0], p[1], p[2]}; }

// Returns exactly `count` names, taken from the mesh's extras where present. Surplus names are
// dropped; missing, empty or non-text ones become "Shape" and their index: for a count of 3, the
// list "Smile", 5 gives "Smile", "Shape 1", "Shape 2".
std::vector<std::string> TargetNames(const tinygltf::Mesh& mesh, size_t count) {
  std::vector<std::string> names;
  if (mesh.extras.Has("targetNames") && mesh.extras.Get("targetNames").IsArray()) {
    const tinygltf::Value& list = mesh.extras.Get("targetNames");
    for (size_t i = 0; i < list.ArrayLen() && i < count; ++i) {
      names.push_back(list.Get(static_cast<int>(i)).IsString() ? list.Get(static_cast<int>(i)).Get<std::string>() : "");
    }
  }
  for (size_t i = names.size(); i < count; ++i) names.push_back("");
  for (size_t i = 0; i < count; ++i) {
    if (names[i].empty()) names[i] = "Shape " + std::to_string(i);
  }
  return names;
}

}  // namespace

// Takes the first mesh called meshName, or the file's first mesh when the name is empty. Vertices
// of its primitives are gathered in shared arrays, and the Mesh is created after the last
// primitive has passed its checks, so a half-read mesh is not returned.
std::shared_ptr<Mesh> ImportGltfMesh(const fs::path& file, const fs::path& assetsFolder, std::string_view meshName,
                                     std::string& error) {
  const std::string shown = file.string();
  std::vector<unsigned char> bytes;
  if (!ReadBytes(file, bytes, error)) return nullptr;

  // The loader keeps this object's address, so it must outlive the parsing.
  FileAccess access{assetsFolder};
  tinygltf::TinyGLTF loader;
  loader.SetFsCallbacks({&CheckedExists, &PlainPath, &CheckedRead, &RefuseWrite, &access});
  loader.SetImageLoader(&SkipImage, nullptr);
  tinygltf::Model model;
  std::string err, warn;
  // The folder that relative file names inside the glTF are resolved against.
  const std::string base = file.parent_path().string();
  // Binary files begin with these four bytes, so the content decides and not the file extension.
  // The size test keeps the comparison inside the data. The casts of the size below cannot lose
  // bits, as ReadBytes caps it at 256 MB.
  const bool binary = bytes.size() >= 4 && std::memcmp(bytes.data(), "glTF", 4) == 0;
  const bool ok = binary ? loader.LoadBinaryFromMemory(&model, &err, &warn, bytes.data(),
                                                       static_cast<unsigned int>(bytes.size()), base)
                         : loader.LoadASCIIFromString(&model, &err, &warn, reinterpret_cast<const char*>(bytes.data()),
                                                      static_cast<unsigned int>(bytes.size()), base);
  if (!ok) {
    while (!err.empty() && err.back() == '\n') err.pop_back();
    error = shown + ": not a readable glTF file: " + (err.empty() ? "unknown problem" : err);
    return nullptr;
  }

  const tinygltf::Mesh* source = nullptr;
  for (const tinygltf::Mesh& m : model.meshes) {
    if (meshName.empty() || m.name == meshName) {
      source = &m;
      break;
    }
  }
  if (source == nullptr) {
    error = shown + (meshName.empty() ? ": the file holds no mesh" : ": there is no mesh named '" + std::string(meshName) + "'");
    return nullptr;
  }

  std::vector<glm::vec3> positions, normals;
  std::vector<glm::vec2> uvs;
  std::vector<Color> colors;
  std::vector<std::vector<uint32_t>> subMeshes;
  // The first primitive sets the number of morph targets and the others must match it, because a
  // blend shape covers the vertices of the whole joined mesh.
  const size_t targetCount = source->primitives.empty() ? 0 : source->primitives[0].targets.size();
  std::vector<std::vector<glm::vec3>> shapePositions(targetCount), shapeNormals(targetCount);
  // Set once a primitive supplies the attribute. If none does, the filler values are not passed to
  // the Mesh; if some do, the others keep the fillers.
  bool anyNormals = false, anyUvs = false, anyColors = false;

  for (size_t p = 0; p < source->primitives.size(); ++p) {
    const tinygltf::Primitive& prim = source->primitives[p];
    const std::string where = shown + ": mesh '" + source->name + "' primitive " + std::to_string(p) + ": ";
    // -1 is tinygltf's value for a mode left unset, which glTF defines as triangles.
    if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1) {
      error = where + "only triangle lists are read";
      return nullptr;
    }
    auto attribute = [&](const char* name) {
      auto it = prim.attributes.find(name);
      return it == prim.attributes.end() ? -1 : it->second;
    };
    const int positionAccessor = attribute("POSITION");
    if (positionAccessor < 0) {
      error = where + "it has no POSITION";
      return nullptr;
    }
    std::vector<float> raw;
    if (!ReadFloats(model, positionAccessor, 3, raw, error)) {
      error = where + error;
      return nullptr;
    }
    // Where this primitive's vertices start in the joined arrays. After a first primitive of 24
    // vertices it is 24, so index 0 of the second becomes 24.
    const size_t base = positions.size();
    const size_t count = raw.size() / 3;
    for (size_t i = 0; i < count; ++i) positions.push_back(Mirror(&raw[3 * i]));

    // An absent attribute counts as success and leaves the fillers in place. One that is present
    // must have an entry per vertex, since `store` reads `count` entries without checking.
    auto readOptional = [&](const char* name, int components, auto&& store) -> bool {
      const int index = attribute(name);
      if (index < 0) return true;
      std::vector<float> values;
      if (!ReadFloats(model, index, components, values, error) || values.size() != count * static_cast<size_t>(components)) {
        if (error.empty()) error = std::string(name) + " does not have one entry per vertex";
        error = where + error;
        return false;
      }
      store(values);
      return true;
    };
    // Growing keeps the values of earlier primitives and fills just the new part, so these arrays
    // stay as long as `positions` whichever attributes a primitive has.
    normals.resize(base + count, glm::vec3(0, 1, 0));
    uvs.resize(base + count, glm::vec2(0.f));
    colors.resize(base + count, Color::White());
    if (!readOptional("NORMAL", 3, [&](const std::vector<float>& v) {
          anyNormals = true;
          for (size_t i = 0; i < count; ++i) normals[base + i] = Mirror(&v[3 * i]);
        }) ||
        !readOptional("TEXCOORD_0", 2, [&](const std::vector<float>& v) {
          anyUvs = true;
          // glTF counts v from the top of the image, textures here from the bottom.
          for (size_t i = 0; i < count; ++i) uvs[base + i] = {v[2 * i], 1.f - v[2 * i + 1]};
        }) ||
        !readOptional("COLOR_0", 4, [&](const std::vector<float>& v) {
          anyColors = true;
          for (size_t i = 0; i < count; ++i) colors[base + i] = {v[4 * i], v[4 * i + 1], v[4 * i + 2], v[4 * i + 3]};
        })) {
      return nullptr;
    }

    std::vector<uint32_t> indices;
    if (prim.indices >= 0) {
      if (prim.indices >= static_cast<int>(model.accessors.size()) || !ReadIndices(model, prim.indices, indices, error)) {
        error = where + (error.empty() ? "the index accessor is out of range" : error);
        return nullptr;
      }
    } else {
      // Without indices the vertices are taken in order, three to a triangle.
      for (size_t i = 0; i < count; ++i) indices.push_back(static_cast<uint32_t>(i));
    }
    // The loop below reads i + 1 and i + 2, so an incomplete last triangle must be refused first.
    if (indices.size() % 3 != 0) {
      error = where + "the index count is not a multiple of 3";
      return nullptr;
    }
    for (size_t i = 0; i < indices.size(); i += 3) {
      // Compared with this primitive's own count before the offset is added; afterwards a bad
      // index could pass as a vertex of another primitive.
      if (indices[i] >= count || indices[i + 1] >= count || indices[i + 2] >= count) {
        error = where + "an index names a vertex that does not exist";
        return nullptr;
      }
      // Mirroring x turns counter-clockwise fronts into clockwise ones already; only the offset
      // into the joined vertex list is added.
      indices[i] += static_cast<uint32_t>(base);
      indices[i + 1] += static_cast<uint32_t>(base);
      indices[i + 2] += static_cast<uint32_t>(base);
    }
    subMeshes.push_back(std::move(indices));

    if (prim.targets.size() != targetCount) {
      error = where + "its primitives have different numbers of morph targets";
      return nullptr;
    }
    for (size_t t = 0; t < targetCount; ++t) {
      // Zero means no movement, so a target lacking positions or normals leaves those as they are
      // in the base mesh.
      shapePositions[t].resize(base + count, glm::vec3(0.f));
      shapeNormals[t].resize(base + count, glm::vec3(0.f));
      // Other morph attributes, such as tangents, are ignored.
      for (const char* name : {"POSITION", "NORMAL"}) {
        auto it = prim.targets[t].find(name);
        if (it == prim.targets[t].end()) continue;
        std::vector<float> values;
        if (!ReadFloats(model, it->second, 3, values, error) || values.size() != count * 3) {
          error = where + "morph target " + std::to_string(t) + ": " + (error.empty() ? "wrong size" : error);
          return nullptr;
        }
        auto& into = std::string_view(name) == "POSITION" ? shapePositions[t] : shapeNormals[t];
        for (size_t i = 0; i < count; ++i) into[base + i] = Mirror(&values[3 * i]);
      }
    }
  }

  auto mesh = std::make_shared<Mesh>(source->name);
  mesh->SetVertices(std::move(positions));
  if (anyNormals) mesh->SetNormals(std::move(normals));
  if (anyUvs) mesh->SetUVs(std::move(uvs));
  if (anyColors) mesh->SetColors(std::move(colors));
  // A mesh without primitives yields an empty triangle list here instead of an access to a missing
  // first element.
  std::vector<uint32_t> first = subMeshes.empty() ? std::vector<uint32_t>{} : subMeshes[0];
  mesh->SetTriangles(std::move(first));
  for (size_t i = 1; i < subMeshes.size(); ++i) mesh->AddSubMesh(subMeshes[i]);
  // Comes after the triangles of all sub-meshes are in place, because normals are worked out from
  // the faces. Skipped if even one primitive brought normals, so that those are not overwritten.
  if (!anyNormals) mesh->RecalculateNormals();
  const std::vector<std::string> names = TargetNames(*source, targetCount);
  for (size_t t = 0; t < targetCount; ++t) mesh->AddBlendShape(names[t], std::move(shapePositions[t]), std::move(shapeNormals[t]));
  return mesh;
}

}  // namespace engine
