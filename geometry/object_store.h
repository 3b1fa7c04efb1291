// object_store.h: the single current 3D object and every per-vertex and per-face array the
// pipeline fills for it. Fixed capacities; only entries below the counts are valid.
#pragma once

#include <cstdint>

#include "geometry/vector.h"

namespace zelto {

// Vertices the store holds at most.
constexpr int max_vertices = 600;
// Faces the per-face arrays hold at most.
constexpr int max_faces = 1100;
// Words of the face list: exactly the 932 four-word faces of the largest model.
constexpr int face_list_words = 3728;
// Entries of vertex_shade and face_normal_length.
constexpr int shade_capacity = 640;

struct object_store {
  // Valid vertices; starts at model A's 270.
  int16_t vertex_count;
  // Valid faces; starts at model A's 516.
  int16_t face_count;

  // The current object in model space.
  vector3 object_vertices[max_vertices];
  // Faces of three words (vertex indices a, b, c) or four (a, b, c, colour_base); starts as model A's.
  int16_t face_list[face_list_words];

  // object_vertices turned and moved (or the frame copies placed).
  vector3 world_vertices[max_vertices];
  // world_vertices projected to page pixels.
  screen_point screen_points[max_vertices];
  // Environment-map coordinates of each vertex.
  texture_coord texture_coords[max_vertices];
  // Mean of the normals of the faces around each vertex, optionally rescaled.
  normal_array<max_vertices> vertex_normals;
  // vertex_normals turned by the normal rotation.
  normal_array<max_vertices> rotated_vertex_normals;
  // Rounded-up length of each vertex normal, before any rescaling.
  uint16_t vertex_normal_length[max_vertices];
  // Colour index per vertex (Gouraud scenes) or per face (flat-shaded scene).
  uint8_t vertex_shade[shade_capacity];
  // Unnormalised normal of each face.
  normal_array<max_faces> face_normals;
  // face_normals turned by the normal rotation; z is the facing value.
  normal_array<max_faces> rotated_face_normals;
  // Rounded-up length of each face normal.
  uint16_t face_normal_length[shade_capacity];
  // Depth key per drawing position: the sum of the face's three world z.
  int16_t face_depth[max_faces];
  // Face index per drawing position, farthest first once sorted.
  int16_t face_order[max_faces];
};

// The one object of the show.
extern object_store store;

// The store as the program finds it: model A's faces and counts, every other entry zero.
void reset_object_store();

}  // namespace zelto
