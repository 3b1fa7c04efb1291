// object_passes.h: the steps that every 3D scene takes with its object: the set-up of its normals,
// the turn of its vertices and normals, and the frame step that orders, shades, projects and draws it.
#pragma once

#include <cstdint>

namespace zelto {

// How a face is filled. The filler also picks the shading that feeds it and the face list's layout:
// four words a face (models B and E) for gouraud_in_bands, three (models A, C and D) for the others.
enum class face_filler {
  flat,              // one colour per face, from the face normals' shades
  gouraud,           // the vertices' shades
  gouraud_in_bands,  // the vertices' shades plus the face's colour base, its fourth word
  textured,          // environment-map coordinates of the vertex normals into texture_map
};

// What a 3D scene chooses for the drawing of its object each frame.
struct object_look {
  face_filler filler;
  // Faces whose facing value is not above it are not drawn.
  int16_t threshold;
  // The picture copied into the page before the faces are drawn; the page is cleared when null.
  const uint8_t* backdrop = nullptr;
};

// The normals of the model just loaded, computed once at angles (0, 0); for environment mapping the
// vertex normals are brought to length 128, the texture's half width.
void set_up_object(const object_look& look);

// Turns the vertices and both kinds of normals by the angle pair (a, b).
void turn_object(int16_t a, int16_t b);

// One frame of the object, once its vertices are in place: faces sorted back to front by depth,
// shaded for the filler, projected, and drawn into the page over its backdrop.
void compose_object(const object_look& look, uint8_t* page);

}  // namespace zelto
