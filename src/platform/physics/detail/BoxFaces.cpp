/*
 * Writes out a box's eight corners, six faces and three edge directions by hand and hands them to
 * Bullet as the shape's polyhedral features. Corner numbers tie the parts together: vertices are
 * stored in the order of their sign bits, and the faces name them by the same bits.
 */
#include "platform/physics/detail/BoxFaces.h"

#include <BulletCollision/CollisionShapes/btConvexPolyhedron.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace kh::detail {
namespace {

// Corner i has its x, y, z at +half where bit 0, 1, 2 of i is set.
int Corner(int axis, int sign, int u, int su, int v, int sv) {
    // Corner(0, 1, 1, -1, 2, 1) sets bits 0 and 2, which gives 5: +x, -y, +z.
    int i = 0;
    auto set = [&](int a, int s) {
        if (s > 0) i |= 1 << a;
    };
    set(axis, sign);
    set(u, su);
    set(v, sv);
    return i;
}

}  // namespace

void GiveBoxFaces(btBoxShape& box) {
    // The margin is included so that the faces lie on the box's real surface.
    const btVector3 half = box.getHalfExtentsWithMargin();
    btConvexPolyhedron p;
    for (int i = 0; i < 8; ++i)
        p.m_vertices.push_back(btVector3(i & 1 ? half.x() : -half.x(), i & 2 ? half.y() : -half.y(),
                                         i & 4 ? half.z() : -half.z()));
    for (int axis = 0; axis < 3; ++axis)
        for (int sign : {1, -1}) {
            // Counter-clockwise seen from outside: u × v is the axis.
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            int corners[4] = {Corner(axis, sign, u, -1, v, -1), Corner(axis, sign, u, 1, v, -1),
                              Corner(axis, sign, u, 1, v, 1), Corner(axis, sign, u, -1, v, 1)};
            // The +x face is 1, 3, 7, 5. The same walk on -x gives 0, 2, 6, 4, which runs
            // clockwise from outside, so it is reversed.
            if (sign < 0) std::reverse(corners, corners + 4);
            btFace face;
            for (int c : corners) face.m_indices.push_back(c);
            btVector3 normal(0, 0, 0);
            normal[axis] = btScalar(sign);
            face.m_plane[0] = normal.x();
            face.m_plane[1] = normal.y();
            face.m_plane[2] = normal.z();
            // The plane is normal · p + d = 0. Both signs share d = -half, since normal · p is
            // +half on either face.
            face.m_plane[3] = -half[axis];
            p.m_faces.push_back(face);
            // Opposite faces share a direction, so the positive one of each axis is enough.
            if (sign > 0) p.m_uniqueEdges.push_back(normal);
        }
    p.m_localCenter.setValue(0, 0, 0);
    p.m_extents = half;
    p.m_radius = std::min({half.x(), half.y(), half.z()});
    p.mC.setValue(0, 0, 0);
    p.mE = half;
    box.setPolyhedralFeatures(p);
}

}  // namespace kh::detail
