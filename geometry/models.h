// models.h: the five stored models. Vertices are (x, y, z); faces are three vertex indices, and
// for models B and E a fourth word, the colour_base of the face's palette band (0, 64 or 128).
// The object store starts out holding model A's faces.
#pragma once

#include <cstdint>

#include "geometry/vector.h"

namespace zelto {

// Model A: a chess queen, a lathe with an elliptical section, with a ball and four jewels.
constexpr int model_a_vertex_count = 270;
constexpr int model_a_face_count = 516;
extern const vector3 model_a_vertices[model_a_vertex_count];
extern const int16_t model_a_faces[model_a_face_count * 3];

// Model B: a flat craft; accent faces are its trim (64) and cockpit (128).
constexpr int model_b_vertex_count = 136;
constexpr int model_b_face_count = 204;
extern const vector3 model_b_vertices[model_b_vertex_count];
extern const int16_t model_b_faces[model_b_face_count * 4];

// Model C: a large smooth deformed sphere, for environment mapping.
constexpr int model_c_vertex_count = 542;
constexpr int model_c_face_count = 1080;
extern const vector3 model_c_vertices[model_c_vertex_count];
extern const int16_t model_c_faces[model_c_face_count * 3];

// Model D: a flat frame with a V notch in each side, loaded as four copies.
constexpr int model_d_vertex_count = 60;
constexpr int model_d_face_count = 120;
extern const vector3 model_d_vertices[model_d_vertex_count];
extern const int16_t model_d_faces[model_d_face_count * 3];

// Model E: a rocket: body (64), fins and nose (0), windows and flame (128).
constexpr int model_e_vertex_count = 494;
constexpr int model_e_face_count = 932;
extern const vector3 model_e_vertices[model_e_vertex_count];
extern const int16_t model_e_faces[model_e_face_count * 4];

}  // namespace zelto
