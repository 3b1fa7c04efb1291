// file_static.cpp: planted for the core's state check: a file-scope variable the reset never sees.
namespace zelto {

static int frames_seen;

int count_frame() { return ++frames_seen; }

}  // namespace zelto
