// loose_struct.cpp: planted for the core's state check: a state struct of its own, which the reset
// does not give a value-initialised one.
namespace zelto {

struct scene_memory {
  int last_scene = 3;
};

scene_memory memory;

}  // namespace zelto
