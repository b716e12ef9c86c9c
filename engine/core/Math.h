/*
 * Small value types for points, colours, rectangles and 2D transforms, with the arithmetic that
 * combines them. They hold plain floats and share no state, so an operation returns a new value
 * and leaves its operands alone. A transform product applies its right-hand factor first, which is
 * why a parent's matrix goes on the left of its child's. Equality compares floats exactly, with no
 * tolerance.
 */
#pragma once

#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0;
    float y = 0;

    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    // Component by component, not a dot product: a size of (200, 100) times an anchor of (0.5, 1)
    // gives (100, 100).
    friend Vec2 operator*(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    friend bool operator==(Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    Vec2 xy() const { return {x, y}; }
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
    float length() const { return std::sqrt(x * x + y * y + z * z); }
};

struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    friend bool operator==(Color p, Color q) { return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a; }
    static Color white() { return {1, 1, 1, 1}; }
};

/// Axis-aligned rectangle, y pointing up: (x, y) is the bottom-left corner.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    // The edges count as inside, so two rectangles that touch both contain a point on their shared
    // edge.
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

/// 2D affine transform: world = [a c tx; b d ty] * local.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Affine2 inverse() const {
        float det = a * d - b * c;
        // A zero determinant, as from a zero scale on one axis, has no inverse; the identity is
        // returned instead, so points pass through unchanged.
        if (det == 0) return {};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    /// Rotation in degrees, counter-clockwise, of this transform's x axis.
    float rotationDegrees() const { return std::atan2(b, a) * 57.29577951308232f; }
    // Lengths of the transformed axes, so mirroring is lost: a scale of (-2, 1) comes back as (2,
    // 1).
    Vec2 scale() const { return {std::sqrt(a * a + b * b), std::sqrt(c * c + d * d)}; }
};

// `t` is not clamped: lerp(10, 20, 1.5) gives 25.
inline float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vec2 lerp(Vec2 a, Vec2 b, float t) {
    return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)};
}
inline Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return {lerp(a.x, b.x, t), lerp(a.y, b.y, t), lerp(a.z, b.z, t)};
}
inline Color lerp(Color p, Color q, float t) {
    return {lerp(p.r, q.r, t), lerp(p.g, q.g, t), lerp(p.b, q.b, t), lerp(p.a, q.a, t)};
}

}  // namespace engine
