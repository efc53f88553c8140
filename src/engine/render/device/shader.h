#pragma once

#include "engine/core/math.h"
#include "engine/render/device/device.h"

#include <map>
#include <span>
#include <string>

namespace Engine {

/// One file of assets/shaders, which holds both stages, with a program for each set of its optional features.
/// A program is compiled when first used; a software renderer pays for every line, so each leaves out all it can.
class Shader {
public:
    /// Bit n of a feature set defines the macro `features[n]`.
    Shader(std::string name, std::vector<const char*> features);
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;
    ~Shader();

    void Use(unsigned featureSet = 0);

    // These set a uniform of the program in use. One that it lacks is skipped.
    void Set(const char* uniform, int value);
    void Set(const char* uniform, float value);
    void Set(const char* uniform, Vec3 value);
    void Set(const char* uniform, Color value);
    void Set(const char* uniform, const glm::mat3& value);
    void Set(const char* uniform, const Mat4& value);
    /// An array from its first element on.
    void Set(const char* uniform, std::span<const glm::mat3> values);
    void Set(const char* uniform, std::span<const Mat4> values);

private:
    GLuint Link(unsigned featureSet) const;
    GLuint Compile(GLenum stage, const std::string& source) const;

    std::string _name;
    std::vector<const char*> _features;
    std::map<unsigned, GLuint> _programs;
    GLuint _inUse = 0;
};

} // namespace Engine
