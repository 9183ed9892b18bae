/*
 * Compiles and links a shader pair, keeps only the program, and remembers uniform locations as
 * they are asked for. The cached locations belong to the program in id_, so reset() drops both
 * together and has to come before a second build() on the same object. A failed build leaves id_
 * untouched.
 */
#include "platform/render/detail/gl_program.h"

#include <vector>

namespace tl::detail {
namespace {

std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
            : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so that an empty log still reads as a terminated string.
    std::vector<char> log(static_cast<size_t>(std::max(length, 1)));
    program ? glGetProgramInfoLog(object, length, nullptr, log.data())
            : glGetShaderInfoLog(object, length, nullptr, log.data());
    return std::string(log.data());
}

GLuint Compile(GLenum stage, const char* source, std::string& error) {
    const GLuint s = glCreateShader(stage);
    // GLSL wants the version line first, so the header goes ahead of the source as a string of its
    // own.
    const char* parts[2] = {kGlslHeader, source};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader (" +
                kGlslName + ") failed to compile:\n" + InfoLog(s, false);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GlProgram::~GlProgram() {
    reset();
}

void GlProgram::reset() {
    if (id_) glDeleteProgram(id_);
    id_ = 0;
    locations_.clear();
}

bool GlProgram::build(const char* name, const char* vertexSource, const char* fragmentSource,
                      std::string& error) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
    // Skipped after a vertex failure, so that error keeps the vertex message.
    const GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragmentSource, error) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        error = std::string(name) + ": " + error;
        return false;
    }
    const GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Attached shaders are only marked for deletion here and go away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = std::string(name) + ": program failed to link:\n" + InfoLog(p, true);
        glDeleteProgram(p);
        return false;
    }
    id_ = p;
    return true;
}

GLint GlProgram::location(const char* uniform) {
    auto it = locations_.find(uniform);
    if (it != locations_.end()) return it->second;
    const GLint loc = glGetUniformLocation(id_, uniform);
    // A uniform the program lacks is cached as -1, which the glUniform calls ignore.
    locations_.emplace(uniform, loc);
    return loc;
}

}  // namespace tl::detail
