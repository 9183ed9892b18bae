/*
 * Copies mesh and texture data into GL objects and keeps them in maps keyed by the address of the
 * source object. A lookup compares the stored revision with the source's: if equal, the GL object
 * is returned as it is, otherwise it is refilled under the same GL name. The lookup then stamps
 * the entry with the frame number, and evictUnused frees entries whose stamp has grown too old.
 * Meshes go through GpuBuffers, which interleaves separate attribute arrays into one vertex
 * layout; textures go through Upload, which picks the pixel format.
 */
#include "platform/render/detail/gpu_cache.h"

#include <cstddef>
#include <vector>

#include "platform/render/mesh.h"

namespace tl::detail {

GpuBuffers::GpuBuffers() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    // The attribute set-up and the index buffer binding are recorded in the bound vertex array, so
    // drawing later needs only vao_. The GL_ARRAY_BUFFER binding is not recorded:
    // glVertexAttribPointer captures whichever buffer is bound when it is called, so vbo_ must be
    // bound first.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    const auto stride = static_cast<GLsizei>(sizeof(GpuVertex));
    const struct {
        GLuint index;
        GLint size;
        size_t offset;
    } attributes[] = {{0, 3, offsetof(GpuVertex, position)},
                      {1, 3, offsetof(GpuVertex, normal)},
                      {2, 2, offsetof(GpuVertex, uv)},
                      {3, 4, offsetof(GpuVertex, color)}};
    for (const auto& a : attributes) {
        glEnableVertexAttribArray(a.index);
        glVertexAttribPointer(a.index, a.size, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(a.offset));
    }
    glBindVertexArray(0);
}

GpuBuffers::~GpuBuffers() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
}

GpuBuffers::GpuBuffers(GpuBuffers&& o) noexcept
    : vao_(o.vao_), vbo_(o.vbo_), ibo_(o.ibo_), indexCount_(o.indexCount_) {
    // Zero names make the source's destructor delete nothing, so the GL objects keep a single
    // owner.
    o.vao_ = o.vbo_ = o.ibo_ = 0;
}

void GpuBuffers::fill(const MeshData& d, GLenum usage) {
    std::vector<GpuVertex> v(d.positions.size());
    for (size_t i = 0; i < v.size(); ++i) {
        const glm::vec3 n = i < d.normals.size() ? d.normals[i] : glm::vec3(0, 1, 0);
        const glm::vec2 uv = i < d.uvs.size() ? d.uvs[i] : glm::vec2(0.0f);
        const glm::vec4 c = i < d.colors.size() ? d.colors[i] : glm::vec4(1.0f);
        v[i] = {{d.positions[i].x, d.positions[i].y, d.positions[i].z},
                {n.x, n.y, n.z},
                {uv.x, uv.y},
                {c.r, c.g, c.b, c.a}};
    }
    // Indices past the vertices would read outside the buffer: drop such triangles.
    std::vector<uint32_t> indices;
    indices.reserve(d.indices.size());
    // Testing t + 2 leaves out an incomplete last triangle: with 7 indices t takes 0 and 3, and
    // index 6 is ignored.
    for (size_t t = 0; t + 2 < d.indices.size(); t += 3) {
        if (d.indices[t] >= v.size() || d.indices[t + 1] >= v.size() ||
            d.indices[t + 2] >= v.size())
            continue;
        indices.insert(indices.end(), {d.indices[t], d.indices[t + 1], d.indices[t + 2]});
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(GpuVertex)), v.data(),
                 usage);
    // This reaches ibo_ through the binding held by vao_, so it has to stay before the vertex
    // array is unbound.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(), usage);
    glBindVertexArray(0);
    indexCount_ = static_cast<GLsizei>(indices.size());
}

GpuBuffers& GpuMeshCache::get(const Mesh& mesh, int64_t frame) {
    auto it = entries_.find(&mesh);
    // The temporary Entry creates its GL objects and is moved into the map. It starts at revision
    // 0, so the first fill relies on the mesh's revision being nonzero.
    if (it == entries_.end()) it = entries_.emplace(&mesh, Entry{}).first;
    Entry& e = it->second;
    const uint64_t now = mesh.revision();
    if (e.revision != now) {
        e.buffers.fill(mesh.toData());
        e.revision = now;
    }
    e.lastUsed = frame;
    // Map entries do not move on a rehash, so the reference holds until the entry is evicted or
    // the cache cleared.
    return e.buffers;
}

size_t GpuMeshCache::evictUnused(int64_t frame, int64_t maxAge) {
    // With maxAge 120, an entry last used in frame 100 stays at frame 220 and goes at 221.
    return std::erase_if(entries_,
                         [&](const auto& kv) { return frame - kv.second.lastUsed > maxAge; });
}

namespace {

void ApplySampling(Sampling s) {
    const GLint wrap = s.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    const GLint mag = s.smooth ? GL_LINEAR : GL_NEAREST;
    // A mipmap filter on a texture that has only level 0 generally makes it incomplete, so without
    // mipmaps the minifying filter falls back to the magnifying one.
    const GLint min =
        s.mipmaps ? (s.smooth ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST) : mag;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
}

// White pixels that differ only in coverage (glyph atlases, shapes to be tinted).
bool OnlyCoverage(const TextureData& data) {
    const uint8_t* p = data.rgba.data();
    // The AND of the three colour bytes is 255 only if each of them is: 255 & 254 & 255 gives 254
    // and ends the scan.
    for (size_t i = 0; i < data.rgba.size(); i += 4)
        if ((p[i] & p[i + 1] & p[i + 2]) != 255) return false;
    return true;
}

void Swizzle(GLint r, GLint g, GLint b, GLint a) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, r);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, g);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, b);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, a);
}

// Works on the texture currently bound to GL_TEXTURE_2D, so callers bind first.
void Upload(const TextureData& data, Sampling s) {
    // Rows are tightly packed. Under GL's default alignment of 4, a one-byte-per-pixel row of
    // width 5 would be read as 8 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Row 0 goes first, so uv.y = 0 samples the top of the picture as TextureData says.
    // ES has no swizzles (WebGL2 none at all): there every texture stays four bytes a pixel.
    if (!kGlEs && OnlyCoverage(data)) {
        // One byte a pixel instead of four, read back as white with that alpha.
        std::vector<uint8_t> alpha(data.rgba.size() / 4);
        for (size_t i = 0; i < alpha.size(); ++i) alpha[i] = data.rgba[i * 4 + 3];
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, data.width, data.height, 0, GL_RED, GL_UNSIGNED_BYTE,
                     alpha.data());
        Swizzle(GL_ONE, GL_ONE, GL_ONE, GL_RED);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, data.width, data.height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, data.rgba.data());
        // Swizzles stay with the texture object, so one that earlier held coverage only must be
        // set back.
        if (!kGlEs) Swizzle(GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA);
    }
    if (s.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    ApplySampling(s);
}

}  // namespace

GpuTextureCache::~GpuTextureCache() {
    clear();
}

void GpuTextureCache::clear() {
    // Entries hold bare GL names with no destructor, so the textures are deleted before the map
    // forgets them.
    for (auto& [data, e] : entries_) glDeleteTextures(1, &e.id);
    entries_.clear();
    if (white_) glDeleteTextures(1, &white_);
    white_ = 0;
}

GLuint GpuTextureCache::white() {
    if (!white_) {
        glGenTextures(1, &white_);
        glBindTexture(GL_TEXTURE_2D, white_);
        Upload(TextureData(1, 1, {255, 255, 255, 255}), {true, true, false});
    }
    return white_;
}

GLuint GpuTextureCache::get(const TextureData& data, uint64_t revision, Sampling sampling,
                            int64_t frame) {
    auto it = entries_.find(&data);
    // Pixels let go of after their upload still have their GL copy.
    const bool current = it != entries_.end() && it->second.revision == revision;
    // A stale copy of invalid data is left unstamped here, so it ages towards eviction.
    if (!current && !data.valid()) return white();
    if (it == entries_.end()) {
        Entry e;
        glGenTextures(1, &e.id);
        it = entries_.emplace(&data, e).first;
    }
    Entry& e = it->second;
    if (e.revision != revision) {
        glBindTexture(GL_TEXTURE_2D, e.id);
        Upload(data, sampling);
        e.revision = revision;
        e.sampling = sampling;
    } else if (!(e.sampling == sampling)) {
        glBindTexture(GL_TEXTURE_2D, e.id);
        // Levels are built only when the last sampling had none; otherwise a change of sampling
        // touches just the parameters.
        if (sampling.mipmaps && !e.sampling.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
        ApplySampling(sampling);
        e.sampling = sampling;
    }
    e.lastUsed = frame;
    return e.id;
}

GLuint GpuTextureCache::get(const Texture& texture, Sampling sampling, int64_t frame) {
    auto it = entries_.find(texture.dataAddress());
    const bool current = it != entries_.end() && it->second.revision == texture.revision();
    if (current) return get(*texture.dataAddress(), texture.revision(), sampling, frame);
    // The pixels may be released only after this call, which reads them for the upload.
    const GLuint id = get(texture.data(), texture.revision(), sampling, frame);
    texture.releasePixels();
    return id;
}

size_t GpuTextureCache::evictUnused(int64_t frame, int64_t maxAge) {
    size_t gone = 0;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame - it->second.lastUsed > maxAge) {
            glDeleteTextures(1, &it->second.id);
            // erase returns the next entry, so only the other branch advances the iterator.
            it = entries_.erase(it);
            ++gone;
        } else {
            ++it;
        }
    }
    return gone;
}

}  // namespace tl::detail
