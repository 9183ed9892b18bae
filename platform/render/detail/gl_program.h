// A linked GLSL program with its uniform locations looked up once.
#pragma once

#include "platform/render/detail/gl_api.h"

#include <string>
#include <unordered_map>

#include "platform/core/math.h"

namespace tl::detail {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    /// Compiles and links; on failure `error` holds the stage and the driver's info log.
    bool build(const char* name, const char* vertexSource, const char* fragmentSource,
               std::string& error);
    bool valid() const { return id_ != 0; }
    /// Deletes the program (the context must be current).
    void reset();
    void use() const { glUseProgram(id_); }

    GLint location(const char* uniform);
    void set(const char* u, int v) { glUniform1i(location(u), v); }
    void set(const char* u, float v) { glUniform1f(location(u), v); }
    void set(const char* u, const Vec2& v) { glUniform2fv(location(u), 1, &v[0]); }
    void set(const char* u, const Vec3& v) { glUniform3fv(location(u), 1, &v[0]); }
    void set(const char* u, const Vec4& v) { glUniform4fv(location(u), 1, &v[0]); }
    void set(const char* u, const glm::mat3& m) {
        glUniformMatrix3fv(location(u), 1, GL_FALSE, &m[0][0]);
    }
    void set(const char* u, const Mat4& m) {
        glUniformMatrix4fv(location(u), 1, GL_FALSE, &m[0][0]);
    }

private:
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> locations_;
};

}  // namespace tl::detail
