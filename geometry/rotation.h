// rotation.h: the current rotation built from two angles, and the operations that turn and place
// the current object (its vertices, its position and its normals) with it.
#pragma once

#include <cstdint>

#include "geometry/view.h"

namespace zelto {

// Fills rotation from angles a and b (whole degrees 0..359).
void set_rotation(int16_t a, int16_t b);

// Turns (x, y, z) by the current rotation and adds (tx, ty, tz).
void transform_point(int16_t x, int16_t y, int16_t z, int16_t& out_x, int16_t& out_y, int16_t& out_z,
                     int16_t tx, int16_t ty, int16_t tz);

// world_vertices = object_vertices turned by (a, b) and moved by object_position.
void transform_vertices(int16_t a, int16_t b);

// object_position = orbit_vector turned by (a, b).
void place_object(int16_t a, int16_t b);

// The normal operations turn by the normal rotation (359 - a, 359 - b).
// rotated_vertex_normals = vertex_normals turned.
void rotate_vertex_normals(int16_t a, int16_t b);
// rotated_face_normals = face_normals turned, all three components.
void rotate_face_normals(int16_t a, int16_t b);
// Only the z of rotated_face_normals: the facing value of each face.
void rotate_face_normals_z(int16_t a, int16_t b);

}  // namespace zelto
