/*
 * Rotation, matrix and bounding-box arithmetic for a world with x right, y up and z forward.
 * Angles come in and go out in degrees and are halved into radians for quaternions. Products apply
 * their right-hand factor first, for quaternions and matrices alike. View and Perspective are a
 * pair, the first leaving depth along +z and the second dividing by it. The quaternion blends and
 * TRS expect unit quaternions, which is why many of the constructions end in Normalized.
 */
#include "platform/base/Math.h"

#include <algorithm>

namespace kh {

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    Vec3 a = axis.Normalized();
    // A quaternion holds half the angle: 90 degrees about y gives about {0, 0.707, 0, 0.707}.
    float h = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return {a.x * s, a.y * s, a.z * s, std::cos(h)};
}

// The order means that a vector is turned about z first, then x, then y; EulerAngles undoes
// exactly this order, so the two must change together.
Quat Quat::Euler(Vec3 d) {
    // q = qy * qx * qz, computed in double so repeated round trips do not drift.
    double hx = d.x * (kPi / 180.0) * 0.5, hy = d.y * (kPi / 180.0) * 0.5, hz = d.z * (kPi / 180.0) * 0.5;
    double sx = std::sin(hx), cx = std::cos(hx), sy = std::sin(hy), cy = std::cos(hy);
    double sz = std::sin(hz), cz = std::cos(hz);
    return Quat{float(cy * sx * cz + sy * cx * sz), float(sy * cx * cz - cy * sx * sz),
                float(cy * cx * sz - sy * sx * cz), float(cy * cx * cz + sy * sx * sz)};
}

Quat Quat::Normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    // Too short to have a direction; dividing would blow up rounding noise or give NaN.
    if (l < 1e-12f) return {};
    return {x / l, y / l, z / l, w / l};
}

static float Wrap360(double deg) {
    double r = std::fmod(deg, 360.0);
    if (r < 0) r += 360.0;
    // Round away float noise so that writing a read value back does not creep.
    double rounded = std::round(r * 1e4) / 1e4;
    if (std::fabs(rounded - r) < 1e-5) r = rounded;
    // The rounding can lift a value to exactly 360: -0.0000001 wraps to 359.9999999, rounds to 360
    // and must read as 0.
    if (r >= 360.0) r -= 360.0;
    return float(r);
}

Vec3 Quat::EulerAngles() const {
    // Matrix of R = Ry * Rx * Rz; m12 = -sin(x), m02/m22 give y, m10/m11 give z.
    double qx = x, qy = y, qz = z, qw = w;
    double m02 = 2 * (qx * qz + qw * qy);
    double m12 = 2 * (qy * qz - qw * qx);
    double m22 = 1 - 2 * (qx * qx + qy * qy);
    double m10 = 2 * (qx * qy + qw * qz);
    double m11 = 1 - 2 * (qx * qx + qz * qz);
    double m00 = 1 - 2 * (qy * qy + qz * qz);
    double m20 = 2 * (qx * qz - qw * qy);
    // Rounding can push the sine slightly past 1, where asin returns NaN.
    double sx = std::clamp(-m12, -1.0, 1.0);
    double ax = std::asin(sx);
    double ay, az;
    if (std::fabs(sx) < 0.999999) {
        ay = std::atan2(m02, m22);
        az = std::atan2(m10, m11);
    } else {
        // Looking straight up or down, y and z turn about the same axis and only their combination
        // can be recovered. All of it goes to y: Euler(90, 30, 10) reads back as about (90, 20,
        // 0), the same rotation.
        ay = std::atan2(-m20, m00);
        az = 0;
    }
    const double k = 180.0 / kPi;
    return {Wrap360(ax * k), Wrap360(ay * k), Wrap360(az * k)};
}

Quat Quat::FromToRotation(Vec3 from, Vec3 to) {
    Vec3 a = from.Normalized(), b = to.Normalized();
    // A normalised vector has squared length 1, so less than half means the input had no usable
    // direction.
    if (a.SqrLength() < 0.5f || b.SqrLength() < 0.5f) return {};
    float d = Dot(a, b);
    // For opposite vectors both the cross product and 1 + d approach zero, leaving no axis to
    // normalise. The half turn is built directly instead, with w = cos(90 degrees) = 0.
    if (d < -0.999999f) {
        // Any axis square to `a` will do; take the one off the axis `a` is least along.
        Vec3 axis = Cross(std::fabs(a.x) < 0.9f ? Vec3::Right() : Vec3::Up(), a).Normalized();
        return {axis.x, axis.y, axis.z, 0};
    }
    // Half-way quaternion: (a x b, 1 + a.b) normalised is the rotation by the angle between them.
    Vec3 c = Cross(a, b);
    return Quat{c.x, c.y, c.z, 1 + d}.Normalized();
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.Normalized();
    if (f.SqrLength() < 1e-12f) return {};
    Vec3 r = Cross(up, f);
    // When up is parallel to forward their cross product vanishes, so z stands in for up, and x is
    // taken as right if forward lies along z too. Looking straight down with up = +y gives right =
    // +x.
    if (r.SqrLength() < 1e-10f) r = Cross(Vec3{0, 0, 1}, f).SqrLength() > 1e-10f ? Cross(Vec3{0, 0, 1}, f) : Vec3{1, 0, 0};
    r = r.Normalized();
    // The given up is only a hint; this one is square to both other axes and already of unit
    // length.
    Vec3 u = Cross(f, r);
    // Columns r, u, f form the rotation matrix.
    float m00 = r.x, m01 = u.x, m02 = f.x, m10 = r.y, m11 = u.y, m12 = f.y, m20 = r.z, m21 = u.z, m22 = f.z;
    float tr = m00 + m11 + m22;
    Quat q;
    // Each branch solves for one component first and divides by four times it, so it must be one
    // well away from zero. Facing -z with up = +y is a half turn about y: the trace is -1 and w is
    // 0, so this branch would divide by zero, while the m11 branch gets s = 4 and y = 1.
    if (tr > 0) {
        float s = std::sqrt(tr + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Quat Quat::Lerp(Quat a, Quat b, float t) {
    t = Clamp01(t);
    // q and -q are the same turn; blending towards the nearer of the two goes the short way.
    const float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    if (d < 0) b = {-b.x, -b.y, -b.z, -b.w};
    Quat r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    // A straight blend cuts inside the unit sphere: halfway between turns of 0 and 90 degrees its
    // length is about 0.92. Normalising restores the length, but the turning speed is not quite
    // even, unlike Slerp's.
    return r.Normalized();
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
    t = Clamp01(t);
    float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Below about 3.6 degrees of turn sin(th) gets too small to divide by, and the straight blend
    // is practically the same.
    if (d > 0.9995f) return Lerp(a, b, t);
    float th = std::acos(d);
    float s = std::sin(th);
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

Quat Quat::RotateTowards(Quat from, Quat to, float maxDegrees) {
    float angle = AngleBetween(from, to);
    // Returning the target itself lets repeated calls arrive exactly. It also keeps a zero angle
    // away from the division below; 90 degrees apart with a 30 degree limit gives t = 1/3.
    if (angle <= maxDegrees) return to;
    if (maxDegrees <= 0) return from;
    return Slerp(from, to, maxDegrees / angle);
}

float AngleBetween(Quat a, Quat b) {
    // atan2 of the relative rotation stays precise for tiny angles, where acos does not.
    Quat r = a.Inverse() * b;
    double v = std::sqrt(double(r.x) * r.x + double(r.y) * r.y + double(r.z) * r.z);
    // The absolute value makes q and -q count as the same turn, so the result lies in 0 to 180.
    return float(2.0 * std::atan2(v, std::fabs(double(r.w))) * 180.0 / kPi);
}

// The result is built in a separate matrix, so the operands may be the same object. Transforming
// by a * b applies b first.
Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int rw = 0; rw < 4; ++rw) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += at(rw, k) * o.at(k, c);
            r.at(rw, c) = s;
        }
    return r;
}

Vec4 Mat4::Transform(Vec4 v) const {
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z + at(0, 3) * v.w,
            at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z + at(1, 3) * v.w,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z + at(2, 3) * v.w,
            at(3, 0) * v.x + at(3, 1) * v.y + at(3, 2) * v.z + at(3, 3) * v.w};
}

Vec3 Mat4::TransformPoint(Vec3 p) const {
    Vec4 r = Transform({p.x, p.y, p.z, 1});
    // Affine matrices give w = 1 and skip the division; a w close to zero has no finite point, so
    // the undivided values are returned.
    if (std::fabs(r.w) > 1e-12f && r.w != 1.0f) return {r.x / r.w, r.y / r.w, r.z / r.w};
    return {r.x, r.y, r.z};
}

Vec3 Mat4::TransformDirection(Vec3 d) const {
    // w = 0 leaves the translation out. Scale still applies, so a unit direction may not stay one.
    Vec4 r = Transform({d.x, d.y, d.z, 0});
    return {r.x, r.y, r.z};
}

// Scales first, then rotates, then moves: each column is a rotated axis times its own scale. The
// bottom row is not written, so this relies on a default Mat4 being the identity.
Mat4 Mat4::TRS(Vec3 t, Quat q, Vec3 s) {
    Mat4 r;
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z, wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    r.at(0, 0) = (1 - 2 * (yy + zz)) * s.x;
    r.at(1, 0) = (2 * (xy + wz)) * s.x;
    r.at(2, 0) = (2 * (xz - wy)) * s.x;
    r.at(0, 1) = (2 * (xy - wz)) * s.y;
    r.at(1, 1) = (1 - 2 * (xx + zz)) * s.y;
    r.at(2, 1) = (2 * (yz + wx)) * s.y;
    r.at(0, 2) = (2 * (xz + wy)) * s.z;
    r.at(1, 2) = (2 * (yz - wx)) * s.z;
    r.at(2, 2) = (1 - 2 * (xx + yy)) * s.z;
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

Mat4 Mat4::Perspective(float fovY, float aspect, float n, float f) {
    Mat4 r;
    float t = 1.0f / std::tan(fovY * kDeg2Rad * 0.5f);
    r.m[0] = t / aspect;
    r.m[5] = t;
    // The camera looks along +z; map view z in [n, f] to clip depth [-1, 1].
    r.m[10] = (f + n) / (f - n);
    r.m[11] = 1;
    // With n = 1 and f = 3 the depth terms are 2 and -3: z = 1 gives -1 / 1 = -1, and z = 3 gives
    // 3 / 3 = 1.
    r.m[14] = -2 * f * n / (f - n);
    r.m[15] = 0;
    return r;
}

Mat4 Mat4::Ortho(float l, float rt, float b, float t, float n, float f) {
    Mat4 r;
    // Each axis is scaled to a width of 2 and then shifted to centre on 0: for l = 0 and rt = 800,
    // x = 800 becomes 2 - 1 = 1.
    r.m[0] = 2 / (rt - l);
    r.m[5] = 2 / (t - b);
    r.m[10] = 2 / (f - n);
    r.m[12] = -(rt + l) / (rt - l);
    r.m[13] = -(t + b) / (t - b);
    r.m[14] = -(f + n) / (f - n);
    return r;
}

Mat4 Mat4::View(Vec3 pos, Quat rot) {
    // Inverse of the camera's rigid transform. View space keeps the game's axes (x right,
    // y up, z forward), so Perspective() divides by +z.
    Quat inv = rot.Inverse();
    Mat4 r = TRS({}, inv, {1, 1, 1});
    // The move is undone after the turn, so the position has to be rotated too. An unrotated
    // camera at z = -10 gets t.z = 10, placing the world origin 10 in front of it.
    Vec3 t = inv * (-pos);
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

// Computes the matrix of cofactors, already transposed, and divides it by the determinant. It
// handles projections as well as affine matrices.
Mat4 Mat4::Inverse() const {
    const float* a = m;
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Mat4 r;
    // A matrix that cannot be inverted yields the default Mat4, with no signal to the caller. The
    // limit is absolute: a uniform scale of 1e-7 has determinant 1e-21 and falls under it.
    if (std::fabs(det) < 1e-20f) return r;
    det = 1.0f / det;
    for (int i = 0; i < 16; ++i) r.m[i] = inv[i] * det;
    return r;
}

void Bounds::Encapsulate(Vec3 p) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
}

void Bounds::Encapsulate(const Bounds& b) {
    // The corners of an empty box enclose nothing, and taking them in as points could stretch this
    // one.
    if (b.IsEmpty()) return;
    Encapsulate(b.min);
    Encapsulate(b.max);
}

}  // namespace kh
