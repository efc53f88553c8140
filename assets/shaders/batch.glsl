// Sprites, particles, text and UI. Colours and textures have their alpha multiplied in.
precision highp float;

PASSED vec4 tint;
#if defined(TEXTURED) || defined(DISTANCE_FIELD)
PASSED vec2 texturePoint;
#endif
#ifdef DISTANCE_FIELD
flat PASSED vec2 edgeAndSoftness;
#endif

#ifdef VERTEX

layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
layout(location = 3) in vec2 field;

uniform mat4 viewProjection;

void main() {
    gl_Position = viewProjection * vec4(position, 1.0);
    tint = color;
#if defined(TEXTURED) || defined(DISTANCE_FIELD)
    texturePoint = uv;
#endif
#ifdef DISTANCE_FIELD
    edgeAndSoftness = field;
#endif
}

#else

uniform sampler2D picture;

out vec4 result;

void main() {
    result = tint;
#ifdef TEXTURED
    result *= texture(picture, texturePoint, -0.4);
#endif
#ifdef DISTANCE_FIELD
    float value = texture(picture, texturePoint).r;
    float blur = max(length(vec2(dFdx(value), dFdy(value))) * 0.6, 1e-4) + edgeAndSoftness.y;
    // Where the field has run out the glyph's quad must not show, however wide the blur.
    float start = max(edgeAndSoftness.x - blur, 0.0);
    result *= clamp((value - start) / (edgeAndSoftness.x + blur - start), 0.0, 1.0);
#endif
}

#endif
