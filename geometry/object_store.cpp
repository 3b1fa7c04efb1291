// object_store.cpp: the store's arrays. face_list's start values (model A's faces) live with
// model A's table in model_a.cpp.
#include "geometry/object_store.h"

int16_t vertex_count = 270;
int16_t face_count = 516;

vector3 object_vertices[max_vertices];
vector3 world_vertices[max_vertices];
screen_point screen_points[max_vertices];
texture_coord texture_coords[max_vertices];
normal_array<max_vertices> vertex_normals;
normal_array<max_vertices> rotated_vertex_normals;
uint16_t vertex_normal_length[max_vertices];
uint8_t vertex_shade[shade_capacity];
normal_array<max_faces> face_normals;
normal_array<max_faces> rotated_face_normals;
uint16_t face_normal_length[shade_capacity];
int16_t face_depth[max_faces];
int16_t face_order[max_faces];
