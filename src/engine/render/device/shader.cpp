/*
 * Builds variants of one GLSL file on demand and sets their uniforms. The constructor only stores
 * names; Use finds the program for a set of feature bits, linking it the first time, and makes it
 * current. Set writes to that program, so Use has to come first, and values set on one variant do
 * not carry over to another.
 */
#include "engine/render/device/shader.h"

#include "engine/core/log.h"
#include "engine/platform/paths.h"

namespace Engine {

namespace {

constexpr GLsizei LongestLog = 2048;

} // namespace

Shader::Shader(std::string name, std::vector<const char*> features)
    : _name("shaders/" + std::move(name) + ".glsl"), _features(std::move(features)) {}

Shader::~Shader() {
    for (const auto& [featureSet, program] : _programs) {
        glDeleteProgram(program);
    }
}

void Shader::Use(unsigned featureSet) {
    auto found = _programs.find(featureSet);
    if (found == _programs.end()) {
        // Link can throw; nothing is stored then, so the next use of this set tries again.
        found = _programs.emplace(featureSet, Link(featureSet)).first;
    }
    _inUse = found->second;
    glUseProgram(_inUse);
}

GLuint Shader::Link(unsigned featureSet) const {
    const std::optional<std::string> text = FileSystem::Read(Paths::Content() / _name);
    if (!text) {
        throw Error("The shader {} is missing.", _name);
    }

    // The version line has to open the source. After it, bit n defines feature n: for the mesh
    // shader a set of 5 defines TEXTURED and CUTOUT.
    std::string defines = "#version 300 es\n";
    for (std::size_t bit = 0; bit < _features.size(); ++bit) {
        if ((featureSet >> bit & 1U) != 0) {
            defines += fmt::format("#define {}\n", _features[bit]);
        }
    }

    const GLuint program = glCreateProgram();
    // Both stages come from the same text: VERTEX marks the vertex stage, and PASSED turns a
    // shared variable into its output and the fragment stage's input. The #line resets the count,
    // so that errors give the file's own line numbers.
    for (const GLuint stage :
         {Compile(GL_VERTEX_SHADER, defines + "#define VERTEX\n#define PASSED out\n#line 1\n" + *text),
          Compile(GL_FRAGMENT_SHADER, defines + "#define PASSED in\n#line 1\n" + *text)}) {
        glAttachShader(program, stage);
        // Only flags the stage for deletion; it lives on while it is attached to the program.
        glDeleteShader(stage);
    }
    glLinkProgram(program);

    GLint isLinked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &isLinked);
    if (isLinked == GL_FALSE) {
        char log[LongestLog] = {};
        glGetProgramInfoLog(program, LongestLog, nullptr, log);
        throw Error("{}: {}", _name, log);
    }
    return program;
}

GLuint Shader::Compile(GLenum stage, const std::string& source) const {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);

    GLint isCompiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &isCompiled);
    if (isCompiled == GL_FALSE) {
        char log[LongestLog] = {};
        glGetShaderInfoLog(shader, LongestLog, nullptr, log);
        throw Error("{}: {}", _name, log);
    }
    return shader;
}

void Shader::Set(const char* uniform, int value) {
    // A variant may lack the uniform. Its location is then -1, which OpenGL ignores, so callers
    // can set mask or shadowMap on every variant.
    glUniform1i(glGetUniformLocation(_inUse, uniform), value);
}

void Shader::Set(const char* uniform, float value) {
    glUniform1f(glGetUniformLocation(_inUse, uniform), value);
}

void Shader::Set(const char* uniform, Vec3 value) {
    glUniform3fv(glGetUniformLocation(_inUse, uniform), 1, &value.x);
}

void Shader::Set(const char* uniform, Color value) {
    glUniform4f(glGetUniformLocation(_inUse, uniform), value.r, value.g, value.b, value.a);
}

void Shader::Set(const char* uniform, const glm::mat3& value) {
    // GLM stores matrices by column, as OpenGL expects, so nothing is transposed.
    glUniformMatrix3fv(glGetUniformLocation(_inUse, uniform), 1, GL_FALSE, &value[0].x);
}

void Shader::Set(const char* uniform, const Mat4& value) {
    glUniformMatrix4fv(glGetUniformLocation(_inUse, uniform), 1, GL_FALSE, &value[0].x);
}

void Shader::Set(const char* uniform, std::span<const glm::mat3> values) {
    // The span must not be empty, as front() reads its first matrix.
    glUniformMatrix3fv(glGetUniformLocation(_inUse, uniform), static_cast<GLsizei>(values.size()), GL_FALSE,
                       &values.front()[0].x);
}

void Shader::Set(const char* uniform, std::span<const Mat4> values) {
    glUniformMatrix4fv(glGetUniformLocation(_inUse, uniform), static_cast<GLsizei>(values.size()), GL_FALSE,
                       &values.front()[0].x);
}

} // namespace Engine
