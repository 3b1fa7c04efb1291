// object_store.h: the single current 3D object and every per-vertex and per-face array the
// pipeline fills for it. Fixed capacities; only entries below the counts are valid.
#pragma once

#include <cstdint>

#include "geometry/vector.h"

// Vertices the store holds at most.
constexpr int max_vertices = 600;
// Faces the per-face arrays hold at most.
constexpr int max_faces = 1100;
// Words of the face list: exactly the 932 four-word faces of the largest model.
constexpr int face_list_words = 3728;
// Entries of vertex_shade and face_normal_length.
constexpr int shade_capacity = 640;

// Valid vertices; starts at model A's 270.
extern int16_t vertex_count;
// Valid faces; starts at model A's 516.
extern int16_t face_count;

// The current object in model space.
extern vector3 object_vertices[max_vertices];
// Faces of three words (vertex indices a, b, c) or four (a, b, c, colour_base); starts as model A's.
extern int16_t face_list[face_list_words];

// object_vertices turned and moved (or the frame copies placed).
extern vector3 world_vertices[max_vertices];
// world_vertices projected to page pixels.
extern screen_point screen_points[max_vertices];
// Environment-map coordinates of each vertex.
extern texture_coord texture_coords[max_vertices];
// Mean of the normals of the faces around each vertex, optionally rescaled.
extern normal_array<max_vertices> vertex_normals;
// vertex_normals turned by the normal rotation.
extern normal_array<max_vertices> rotated_vertex_normals;
// Rounded-up length of each vertex normal, before any rescaling.
extern uint16_t vertex_normal_length[max_vertices];
// Colour index per vertex (Gouraud scenes) or per face (flat-shaded scene).
extern uint8_t vertex_shade[shade_capacity];
// Unnormalised normal of each face.
extern normal_array<max_faces> face_normals;
// face_normals turned by the normal rotation; z is the facing value.
extern normal_array<max_faces> rotated_face_normals;
// Rounded-up length of each face normal.
extern uint16_t face_normal_length[shade_capacity];
// Depth key per drawing position: the sum of the face's three world z.
extern int16_t face_depth[max_faces];
// Face index per drawing position, farthest first once sorted.
extern int16_t face_order[max_faces];
