// loaders.h: copy one stored model into the object store; a scene loads its model once.
#pragma once

namespace zelto {

// Model A's vertices only: its faces and counts are the store's start values, so it loads first.
void load_model_a();
// Model B: 136 vertices, 204 four-word faces.
void load_model_b();
// Model C: 542 vertices, 1080 three-word faces.
void load_model_c();
// Four copies of model D, copy k on vertices 60k .. 60k + 59: 240 vertices, 480 faces.
void load_model_d();
// Model E: 494 vertices, 932 four-word faces.
void load_model_e();

}  // namespace zelto
