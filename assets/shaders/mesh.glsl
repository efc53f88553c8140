// Meshes. They are lit at their vertices, which is what a software renderer can afford; a pixel only adds the key
// light where no shadow falls.
precision highp float;

PASSED vec4 shade;
#ifdef SHADOWED
PASSED vec3 keyLight;
PASSED vec3 shadowPoint;
#endif
#if defined(TEXTURED) || defined(MASKED)
PASSED vec2 texturePoint;
#endif

#ifdef VERTEX

layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
layout(location = 3) in vec4 color;
layout(location = 4) in vec2 finish; // gloss, glow

// Renderers that share a mesh and a look are drawn in one call, each instance with its own place. The length must
// match `MeshPainter::MostInstances`.
uniform mat4 world[24];
uniform mat3 normalTransform[24];
uniform mat4 viewProjection;
uniform mat4 worldToShadowMap;
uniform vec4 tint;
uniform bool isLit;
uniform vec3 eye;
uniform vec3 toLight;
uniform vec3 keyColor;
uniform vec3 skyColor;
uniform vec3 groundColor;
uniform vec3 rimColor;
uniform vec3 beamCenter;
uniform float beamRadius;
uniform float beamGain;

void main() {
    vec4 point = world[gl_InstanceID] * vec4(position, 1.0);
    gl_Position = viewProjection * point;

    vec4 base = color * tint;
    vec3 n = normalize(normalTransform[gl_InstanceID] * normal + 1e-20);
    vec3 toEye = normalize(eye - point.xyz);
    float lit = isLit ? 1.0 - finish.y : 0.0;

    // Ground and table tops are seen at a slant all over, so they get no rim.
    float edge = 1.0 - abs(dot(n, toEye));
    float rim = edge * edge * edge * (1.0 - smoothstep(0.9, 1.0, abs(n.y))) * (0.7 + 0.3 * n.y);
    vec3 fill = base.rgb * mix(groundColor, skyColor, n.y * 0.5 + 0.5) + rimColor * rim;

    float facing = smoothstep(-0.25, 1.0, dot(n, toLight));
    float highlight = finish.x * pow(max(dot(n, normalize(toLight + toEye)), 0.0), 18.0);
    vec3 key = keyColor * (base.rgb * facing + highlight) * lit;
    if (beamRadius > 0.0) {
        vec3 offset = point.xyz - beamCenter;
        float across = length(offset - dot(offset, toLight) * toLight);
        key *= mix(beamGain, 1.0, smoothstep(0.75 * beamRadius, beamRadius, across));
    }

    shade = vec4(mix(base.rgb, fill, lit), base.a);
#ifdef SHADOWED
    keyLight = key;
    shadowPoint = (worldToShadowMap * vec4(point.xyz + n * 0.03, 1.0)).xyz;
#else
    shade.rgb += key;
#endif
#if defined(TEXTURED) || defined(MASKED)
    texturePoint = uv;
#endif
}

#else

uniform sampler2D picture;
uniform sampler2D mask;
uniform highp sampler2DShadow shadowMap;
uniform bool isAdditive;

out vec4 result;

void main() {
    result = shade;
#ifdef SHADOWED
    const float texel = 1.0 / 1024.0;
    float light = texture(shadowMap, shadowPoint + vec3(0.9, 0.25, 0.0) * texel) +
                  texture(shadowMap, shadowPoint + vec3(-0.65, 0.65, 0.0) * texel) +
                  texture(shadowMap, shadowPoint + vec3(-0.25, -0.9, 0.0) * texel);
    // A little of the key light bounces into the shadows.
    result.rgb += keyLight * (0.19 + light * 0.27);
#endif
#ifdef MASKED
    result.a *= texture(mask, texturePoint).r;
#endif
#ifdef BLENDED
    result.rgb *= result.a;
#endif
#ifdef TEXTURED
    result *= texture(picture, texturePoint, -0.5);
#endif
#ifdef CUTOUT
    if (result.a < 0.5) {
        discard;
    }
#endif
#ifdef BLENDED
    result.a = isAdditive ? 0.0 : result.a;
#else
    result.a = 1.0;
#endif
}

#endif
