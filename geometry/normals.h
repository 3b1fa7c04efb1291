// normals.h: face and vertex normals of the current object and their lengths, computed once
// when a scene sets its object up.
#pragma once

#include <cstdint>

namespace zelto {

// The smallest k >= 1 with k * k >= n, found by counting odd numbers.
uint16_t isqrt(uint32_t n);

// face_normals from world_vertices: the cross product of two edges with x and y negated.
// For three-word faces, and for four-word faces (_4).
void compute_face_normals();
void compute_face_normals_4();

// vertex_normals: the truncated mean of the normals of the faces that name each vertex.
void average_vertex_normals();
void average_vertex_normals_4();

// vertex_normal_length / face_normal_length for every vertex / face, then light_length.
void measure_vertex_normals();
void measure_face_normals();

// Rescales every vertex normal to about the given length, using the measured lengths.
void scale_vertex_normals(int16_t length);

}  // namespace zelto
