// object_passes.h: the steps that every 3D scene takes with its object: the set-up of its normals,
// the turn of its vertices and normals, and the pass that draws its faces back to front.
#pragma once

#include <cstdint>

// Words per face in the face list of the model loaded: three (models A, C, D) or four (B, E).
enum class face_words { three, four };

// How draw_faces fills a face.
enum class face_filler {
  flat,              // one colour per face, from shade_faces
  gouraud,           // the vertices' shades
  gouraud_in_bands,  // the vertices' shades plus the face's colour base (four-word faces)
  textured,          // the vertices' texture coordinates into texture_map
};

// The normals of the model just loaded, computed once at angles (0, 0).
void set_up_object(face_words words);

// Turns the vertices and both kinds of normals by the angle pair (a, b).
void turn_object(int16_t a, int16_t b);

// Draws the faces into the page in the sorted order, skipping those whose facing value is not
// above the threshold.
void draw_faces(int16_t threshold, face_filler filler, uint8_t* page);
