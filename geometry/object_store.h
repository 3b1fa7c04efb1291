// object_store.h: the single current 3D object and every per-vertex and per-face array the
// pipeline fills for it. Fixed capacities; only entries below the counts are valid.
#pragma once

#include <array>
#include <cstdint>

#include "geometry/models.h"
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

// The working space of one sort of the faces by depth: written before it is read, so nothing in it
// outlives a sort.
struct face_sort_scratch {
  // A face's key and number in one word, the key in the high half, so that one exchange moves both.
  int32_t entries[max_faces];
  // Positions, ascending, where a partition's left scan (key >= pivot) and right scan (key <= pivot) would
  // stop if nothing had been exchanged yet.
  uint16_t left_stops[max_faces];
  uint16_t right_stops[max_faces];
};

// Model A's faces followed by zeros: the face list as the program finds it.
std::array<int16_t, face_list_words> model_a_face_list();

// A value-initialised store is the store as the program finds it: model A's faces and counts, every
// other entry zero.
struct object_store {
  // Valid vertices; starts at model A's 270.
  int16_t vertex_count = model_a_vertex_count;
  // Valid faces; starts at model A's 516.
  int16_t face_count = model_a_face_count;

  // The current object in model space.
  vector3 object_vertices[max_vertices];
  // Faces of three words (vertex indices a, b, c) or four (a, b, c, colour_base); starts as model A's.
  std::array<int16_t, face_list_words> face_list = model_a_face_list();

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
  // The depth sort's working space.
  face_sort_scratch sort_scratch;
};

// The one object of the show.
extern object_store store;

}  // namespace zelto
