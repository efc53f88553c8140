// Copies the scene to the window and blurs each stair-stepped edge along its own direction.
precision highp float;

PASSED vec2 point;

#ifdef VERTEX

void main() {
    point = vec2(gl_VertexID & 1, gl_VertexID >> 1) * 2.0;
    gl_Position = vec4(point * 2.0 - 1.0, 0.0, 1.0);
}

#else

uniform sampler2D scene;

out vec4 result;

float Brightness(vec2 at) {
    return dot(texture(scene, at).rgb, vec3(0.3, 0.55, 0.15));
}

void main() {
    vec2 pixel = vec2(dFdx(point.x), abs(dFdy(point.y)));
    vec2 corner = pixel * 0.5;
    float rising = Brightness(point + corner) - Brightness(point - corner);
    float falling = Brightness(point + vec2(corner.x, -corner.y)) - Brightness(point - vec2(corner.x, -corner.y));

    // Along the edge; the closer that is to an axis, the longer its steps and the further the blur reaches.
    vec2 along = vec2(falling - rising, rising + falling);
    along = clamp(along / (min(abs(along.x), abs(along.y)) + 0.03), -4.0, 4.0) * pixel * 0.33;
    result = vec4((texture(scene, point + along).rgb + texture(scene, point - along).rgb) * 0.5, 1.0);
}

#endif
