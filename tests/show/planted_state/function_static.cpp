// function_static.cpp: planted for the core's state check: a function-static variable the reset
// never sees.
namespace zelto {

int count_calls() {
  static int calls;
  return ++calls;
}

}  // namespace zelto
